#include "Playability.h"

#include "TrackMetrics.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/GameLayer.h"
#include "gameplay/track/LevelCatalogue.h"

#include "Base/ORVAudioManager.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>

#include <unistd.h>

using engine::Vec2;

namespace {

// The controls as the game scene lays them out, with the sizes of the pictures the asset pack
// draws for them.
constexpr float kPauseButtonSize = 60.0f;
constexpr float kPauseButtonMargin = 15.0f;
constexpr float kPanelButtonSize = 56.0f;
constexpr float kPanelButtonGap = 18.0f;
constexpr int kPanelKinds = 8;
constexpr float kPanelRightInset = 40.0f;
constexpr float kPanelLeftInset = 35.0f;
constexpr float kPanelCentreDrop = 30.0f;
// The stock count under the lowest button.
constexpr float kPanelCountBelow = 43.0f;
constexpr float kScoreBarWidth = 760.0f;
constexpr float kScoreBarHeight = 64.0f;
// The warning picture is 112 units wide and grows to twice that.
constexpr float kWarningRadius = 112.0f;

constexpr float kFrame = 1.0f / 60.0f;
// After the roll-in the chain only creeps on: coarser frames keep the run short, and the
// scheduler's catch-up still runs every tick.
constexpr float kCoarseFrame = 1.0f / 12.0f;
// Ends a run that never reaches the hole. At the coarse frame this is about 1667 seconds of play,
// and secondsToHole then keeps its initial value.
constexpr int kFrameLimit = 20000;

engine::Director* director()
{
    return engine::Director::getInstance();
}

// A headless scene with a board layer for the level manager to play on, and a store of its own.
class Bench {
public:
    Bench()
    {
        std::error_code ec;
        // The process number in the name keeps two copies of the tool running at once from sharing
        // a store.
        _store = std::filesystem::temp_directory_path(ec) /
                 ("leveldesign-" + std::to_string(static_cast<long>(::getpid())) + ".db");
        // Comes before the new path is set, so that helpers left from earlier use are made afresh
        // against the bench's own store.
        dropSingletons();
        engine::UserDefault::setStorePath(_store);
        engine::setLogToStderr(false);
        director()->setWinSize({LevelCatalogue::kBoardWidth, LevelCatalogue::kBoardHeight});
        _scene = engine::Scene::create();
        _layer = GameLayer::createBoard();
        _scene->addChild(_layer.get());
        director()->runWithScene(_scene.get());
        director()->mainLoop(kFrame);
    }
    ~Bench()
    {
        // The manager goes first, while the layer it was given still exists. The references and
        // the pool follow, and the store's files are removed only after the helpers are gone.
        LevelManager::purgeLevelManager();
        director()->purge();
        _layer = nullptr;
        _scene = nullptr;
        engine::AutoreleasePool::getInstance().drain();
        dropSingletons();
        engine::UserDefault::setStorePath("");
        std::error_code ec;
        // SQLite may leave its write-ahead log and shared-memory file beside the database. The
        // error code is ignored, so a missing file throws nothing out of the destructor.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            std::filesystem::remove(_store.string() + suffix, ec);
        }
        engine::setLogToStderr(true);
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    NoShotRun run(const LevelDesign& design, const std::vector<CurvePoint>& track)
    {
        NoShotRun result;
        result.samples = static_cast<int>(track.size());
        if (track.size() < 2) {
            return result;
        }
        engine::setRandomSeed(static_cast<long>(design.level));
        powerups::handStocksToInventory();
        orvgames::ORVIAPHelper::getInstance()->currentLevel = design.level;
        LevelManager* lm = LevelManager::sharedLevelManager();
        lm->resetData();
        lm->attachScene(_layer.get());
        lm->initLevel();
        // The design's own track, before anything has moved along the catalogue's.
        lm->curvePoints = track;
        engine::Scheduler* scheduler = director()->getScheduler();
        bool rolledIn = false;
        int coarseFrames = 0;
        constexpr int kSpeedFrames = 24;
        for (int frame = 0; frame < kFrameLimit; ++frame) {
            director()->mainLoop(rolledIn ? kCoarseFrame : kFrame);
            coarseFrames += rolledIn ? 1 : 0;
            if (coarseFrames == kSpeedFrames && !lm->chain->isEmpty()) {
                result.headSpeed = (lm->chain->last()->ball->positionInCurve - result.rollInHead) /
                                   (kSpeedFrames * static_cast<double>(kCoarseFrame));
            }
            if (!rolledIn && scheduler->isScheduled("moveBallFastUpdate", lm) && lm->rollInBallsLeft <= 0) {
                rolledIn = true;
                result.rollInHead = lm->chain->isEmpty() ? 0 : lm->chain->last()->ball->positionInCurve;
                result.rollInFill = static_cast<double>(result.rollInHead) / static_cast<double>(track.size() - 1);
            }
            if (scheduler->isScheduled("ballRollingOut", lm)) {
                if (rolledIn) {
                    result.secondsToHole = coarseFrames * static_cast<double>(kCoarseFrame);
                }
                break;
            }
        }
        LevelManager::purgeLevelManager();
        _layer->removeAllChildren();
        engine::AutoreleasePool::getInstance().drain();
        return result;
    }

private:
    static void dropSingletons()
    {
        orvgames::ORVAudioManager::destroyInstance();
        orvgames::ORVIAPHelper::destroyInstance();
        orvgames::ORVUserDefaultManager::destroyInstance();
    }

    std::filesystem::path _store;
    engine::RefPtr<engine::Scene> _scene;
    engine::RefPtr<GameLayer> _layer;
};

Bench& bench()
{
    // Built on the first call and destroyed at program exit, so setting up the scene is paid for
    // once.
    static Bench instance;
    return instance;
}

}  // namespace

NoShotRun playWithoutShots(const LevelDesign& design)
{
    return bench().run(design, buildDesignTrack(design));
}

namespace {

// Long straight runs per roll-in count give where the roll-in leaves the head, how fast it then
// goes and how far short of the track's end the hole swallows it.
struct Calibration {
    double head = 0.0;
    // In samples per second. It is used as a divisor, so it must not be zero.
    double speed = 1.0;
    double holeZone = 0.0;
};

// Results are kept by roll-in count, so the first level asked for with a given count stands for
// all others that share it.
const Calibration& calibration(int level)
{
    static std::map<int, Calibration> calibrations;
    const int rollIn = LevelCatalogue::levelRecord(level).rollInBalls;
    auto found = calibrations.find(rollIn);
    if (found == calibrations.end()) {
        // Two lengths, so the speed comes from whole runs and not from their first seconds.
        auto straight = [level](float length) {
            LevelDesign design;
            design.level = level;
            // Three points in a row make a straight track of twice the given length, with no bends
            // to affect the measurement.
            design.controlPoints = {Vec2(-100.0f, 360.0f), Vec2(-100.0f + length, 360.0f),
                                    Vec2(-100.0f + 2.0f * length, 360.0f)};
            return playWithoutShots(design);
        };
        const NoShotRun shorter = straight(2500.0f);
        const NoShotRun longer = straight(3000.0f);
        Calibration c;
        c.head = longer.rollInHead;
        const double seconds = longer.secondsToHole - shorter.secondsToHole;
        // Subtracting the runs cancels the roll-in and the hole's reach, which both share. If 500
        // more samples take 25 seconds longer, the speed is 20. When the longer run does not take
        // longer, 1 keeps later divisions defined.
        c.speed = seconds > 0.0 ? (longer.samples - shorter.samples) / seconds : 1.0;
        // Whatever the head did not cover: with 3200 samples, a head at 500 and 125 seconds at
        // speed 20, it is 3199 - 500 - 2500 = 199.
        c.holeZone = longer.samples - 1 - longer.rollInHead - longer.secondsToHole * c.speed;
        found = calibrations.emplace(rollIn, c).first;
    }
    // Later insertions into a map do not move its entries, so the reference stays valid.
    return found->second;
}

}  // namespace

int samplesForSecondsToHole(int level, double seconds)
{
    const Calibration& c = calibration(level);
    // Rounded up so the track does not fall short of the time asked for; the final 1 turns a last
    // index into a count. With head 500, hole zone 199 and speed 20, 60 seconds need 1899 + 1 =
    // 1900 samples.
    return static_cast<int>(std::ceil(c.head + c.holeZone + seconds * c.speed)) + 1;
}

NoShotRun predictWithoutShots(int level, int samples)
{
    const Calibration& c = calibration(level);
    NoShotRun run;
    run.samples = samples;
    run.rollInHead = static_cast<int>(c.head);
    run.rollInFill = samples > 1 ? c.head / (samples - 1) : 1.0;
    // Negative when the track is too short to hold the roll-in and the hole's reach.
    run.secondsToHole = (samples - 1 - c.head - c.holeZone) / c.speed;
    run.headSpeed = c.speed;
    return run;
}

float Control::distanceTo(Vec2 p) const
{
    // Zero while the point is within the rectangle's width, otherwise the distance to the nearer
    // side. A point inside therefore has distance 0, and one 3 to the side and 4 above has 5.
    const float dx = std::max({left - p.x, 0.0f, p.x - right});
    const float dy = std::max({bottom - p.y, 0.0f, p.y - top});
    return std::sqrt(dx * dx + dy * dy);
}

std::vector<Control> levelControls(int level)
{
    const float w = LevelCatalogue::kBoardWidth;
    const float h = LevelCatalogue::kBoardHeight;
    std::vector<Control> controls;

    // Eight buttons and the seven gaps between them: 448 + 126 = 574 units.
    const float columnHeight = kPanelKinds * kPanelButtonSize + (kPanelKinds - 1) * kPanelButtonGap;
    const float columnX = GameLayer::functionBallPanelMode(level) == 4 ? kPanelLeftInset : w - kPanelRightInset;
    const float columnY = h / 2 - kPanelCentreDrop;
    // The lower edge is measured from the centre of the lowest button, which is why half a button
    // is added back before the count's drop is taken off. It ends up 302 below the column's
    // middle.
    controls.push_back({"the function-ball panel", columnX - kPanelButtonSize / 2,
                        columnY - columnHeight / 2 - kPanelCountBelow + kPanelButtonSize / 2,
                        columnX + kPanelButtonSize / 2, columnY + columnHeight / 2});

    const float pauseX = GameLayer::pauseButtonAtLeft(level) ? kPauseButtonMargin + kPauseButtonSize / 2
                                                             : w - kPauseButtonMargin - kPauseButtonSize / 2;
    const float pauseY = h - kPauseButtonMargin - kPauseButtonSize / 2;
    controls.push_back({"the pause button", pauseX - kPauseButtonSize / 2, pauseY - kPauseButtonSize / 2,
                        pauseX + kPauseButtonSize / 2, pauseY + kPauseButtonSize / 2});

    controls.push_back(
        {"the score bar", w / 2 - kScoreBarWidth / 2, h - kScoreBarHeight, w / 2 + kScoreBarWidth / 2, h});
    return controls;
}

float holeWarningRadius()
{
    return kWarningRadius;
}

ControlClearance holeClearanceFromControls(int level, Vec2 hole)
{
    ControlClearance nearest;
    for (const Control& control : levelControls(level)) {
        // The warning's radius is taken off, so 0 means the picture just touches the control and a
        // negative value means they overlap. A hole 150 away has 38 to spare.
        const float clear = control.distanceTo(hole) - kWarningRadius;
        if (clear < nearest.clear) {
            nearest.clear = clear;
            nearest.control = control.name;
        }
    }
    return nearest;
}

TrackControlClearance trackClearanceFromControls(int level, const std::vector<CurvePoint>& track)
{
    TrackControlClearance nearest;
    const std::vector<Control> controls = levelControls(level);
    for (std::size_t i = 0; i < track.size(); ++i) {
        const Vec2 p = track[i].position;
        if (!isOnBoard(p, 0.0f)) {
            continue;
        }
        for (const Control& control : controls) {
            const float clear = control.distanceTo(p) - kBallRadius;
            if (clear < nearest.clear) {
                nearest = {clear, control.name, static_cast<int>(i)};
            }
        }
    }
    return nearest;
}
