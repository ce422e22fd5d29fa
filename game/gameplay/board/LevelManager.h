#pragma once

#include "gameplay/board/BallType.h"
#include "gameplay/board/BoardLevel.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/BoardScene.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/powerups/PowerUpHandler.h"
#include "gameplay/track/CurvePoint.h"

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/platform/UserDefault.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

class Ball;
class GameLayer;
class Shooter;

enum GameState {
    kGameStatePlaying = 1,
    kGameStateGameOver = 2,
    kGameStateLevelFinished = 3,
    kGameStatePaused = 4,
};

// The state of the level being played: the track, the chain, the balls in flight, the
// launcher, the ball pool and the game state the scene polls. It shows nothing itself: what is
// to be seen or heard it asks of its scene (BoardScene), and without one it runs unseen. A process-wide singleton, made
// when the game scene builds the level and purged when it closes. All of its work runs in the
// engine's scheduler with this object as the target, so pausing the target pauses the level.
//
// Set-up, lifecycle, the pool and the win and loss bookkeeping are in LevelManager.cpp; the
// chain's movement in LevelManagerMotion.cpp; fired balls, insertion and matching in
// LevelManagerInsertion.cpp; power-ups in powerups/: how they come into play in
// LevelManagerGiftBox.cpp, the timed effects in LevelManagerFunctionBalls.cpp, and what each kind
// does in a handler of its own.
class LevelManager : public engine::Ref, public BoardLevel, public powerups::Board {
public:
    // Spacing of a closed chain, in curve positions: one ball diameter.
    static constexpr int kBallSpacing = board::kBallSpacing;

    static LevelManager* sharedLevelManager();
    static void purgeLevelManager();
    // The singleton, or null while there is none.
    static LevelManager* existingLevelManager() { return s_SharedLevelManager; }

    bool init();
    void resetData();

    // Level start: seeds the board's draws, with the seed set for it if there is one.
    void initLevel();
    // The board seed the next level start uses (a replay, the daily board, a demonstration);
    // without one, each start draws its own.
    static void setNextBoardSeed(long seed) { s_nextBoardSeed = seed; }
    void initLevelData();
    // Attaches `scene` (see attachScene) and puts the chain's first balls on its board.
    void initBall(BoardScene* scene);
    void initShooter(engine::Node* layer);
    // The scene that shows this level, or none (null); `gameLayer` follows it.
    void attachScene(BoardScene* scene);
    // The attached scene, or one that shows nothing while none is.
    BoardScene& scene() const override;
    void playSound(const char* path) const override { scene().playSound(path); }
    void startGuid();
    void update(float dt);
    void ballRollingIn();
    void levelFinishedAnimation();

    void pauseGame();
    void resumeGame();
    void levelFinished();
    void gameOver(float dt);
    void replayLevel();
    // Won (the board is cleared) or lost (the front ball has reached the hole): from then on
    // no shot leaves the launcher.
    bool isDecided() const
    {
        return finishing || rollingOut || gameState == kGameStateGameOver || gameState == kGameStateLevelFinished;
    }
    // Whether the launcher may fire once its cool-down ends.
    bool acceptsShots() const override { return gameState == kGameStatePlaying && !isDecided(); }
    // What the finishing sweep pays when it starts with the tail marker at `markerPosition` on
    // a track of `samples`: 100 points for every 6 moves of 10 samples short of the end.
    static int finishingBonusFor(int markerPosition, int samples);
    // The bonus of a clean win from where the tail marker was when the board was cleared; 0
    // before.
    int cleanWinBonus() const;

    // The pool of idle balls. The pool retains its balls; they stay children of the game layer.
    void addToCachedBallArray(Ball* ball) override;
    Ball* getBallFromCachedBallArray(BallType type);
    bool isUnderCrossSection(const Ball* ball) const override;

    // What the balls and the launcher ask of their level (BoardLevel).
    const std::vector<CurvePoint>& track() const override { return curvePoints; }
    void ballFired(Ball* ball) override;
    void ballLeftBoard(Ball* ball) override;
    engine::Vec2 launcherPosition() const override { return shooterPosition; }
    engine::Vec2 parkingSpot() const override { return parkingPosition; }
    engine::Node* boardNode() const override { return scene().boardNode(); }

    // Chain motion.
    void moveBallFastUpdate(float dt);
    void moveBallNormalUpdate(float dt);
    void pushBallFrom(Ball* ball, int steps);
    int getSameColorBall(DLinkList* list) const;
    void addToBallAttracted(Ball* ball);
    void doAttractBall(float dt);
    void doAttractBallAnyway() override;
    void doAttractBallCheck();
    void attractBallUpdate(float dt);
    void ballRollingOut(float dt);

    // Fired balls, insertion and matching.
    void checkFlyingBallUpdate(float dt);
    // The chain ball `flying` has struck, or null.
    Ball* checkCollision(Ball* flying);
    // Slides `flying` into the chain beside `hit`: side 1 ahead of it, 0 behind it.
    void insertShootingBall(Ball* flying, Ball* hit, int side);
    void checkPushCollisionUpdate(float dt);
    // Keeps each sliding ball heading for its place beside the ball it struck.
    void slideFollowUpdate(float dt);
    void flyingBallInsertFinishedCallback(engine::Ref* flying);
    int clearCheck(MyNode* node, bool clear);
    void clearBall(MyNode* first, const std::vector<Ball*>& run);
    void showClearBallScore(int count, const engine::Vec2& position);

    // Power-ups.
    static constexpr int GiftBoxTag = 135865;
    static constexpr int GiftGlowTag = 135866;
    void onFunctionBall(Ball* fired, Ball* hit);
    // Takes a ball out of the chain and out of the balls pulled back; nothing when not in it.
    void takeOutOfChain(Ball* ball) override;
    // Effects: takes a chain ball out of the chain and explodes it; no score.
    void explodeChainNode(MyNode* node) override;
    void explodeBallInRange(const engine::Vec2& centre, float radius) override;
    void exploadeBallWithType(BallType colour) override;
    void explodeBallIgnoreType(Ball* centre, int count) override;
    void halfSpeedRolling() override;
    // The normal motion tick's interval: slowed while a slow-down runs.
    float normalMotionInterval() const;
    void restoreRollingSpeed(float dt);
    void dyeBallWithType(float angle, BallType colour) override;
    void dyeBallUpdate(float dt);
    void lightningStrikeBall(float angle) override;
    void lightningBallUpdate(float dt);
    void generateFunctionBall(BallType type);
    void dropFunctionBall(BallType type, const engine::Vec2& target);
    void onDropFunctionBallClicked(engine::Ref* item);
    void removeFunctionBallCallback(engine::Ref* node);
    // The panel's button of `type` was tapped: loads one from the stock into the launcher.
    // False when none is owned (the caller opens the shop).
    bool loadFunctionBallFromInventory(BallType type);
    // The launcher's loaded ball becomes a colourless function ball that never wears off.
    void reloadShooterWith(BallType type) override;
    // Where the function-ball panel shows its button of a type, in world space; (0, 0) until
    // the panel tells.
    static std::function<engine::Vec2(BallType)> functionBallPosition;
    static engine::Vec2 getFunctionBallPosition(BallType type);
    // What the power-ups' handlers ask of the level besides the effects above (powerups::Board).
    Shooter* launcher() const override { return shooter; }
    MyNode* chainNodeOf(const Ball* ball) const override { return chain ? chain->GetNode(ball) : nullptr; }
    float pauseSecondsLeft() const override { return pauseTimeLeft; }
    void setPauseSecondsLeft(float seconds) override { pauseTimeLeft = seconds; }
    void rollBackOnceGapsClose() override { backwardPending = true; }
    // Whether a timer of this object runs, by name.
    bool isTicking(const std::string& key) const;

    int currentLevel = 1;
    // What this attempt's board draws come from.
    long boardSeed = 0;
    // The day of the daily board this level is ("YYYY-MM-DD"); empty for a level of the
    // campaign. A daily game unlocks nothing.
    std::string dailyDate;
    // The hole's warning has shown in this attempt.
    bool warned = false;
    int levelCount = shape::kLevelCount;
    int levelUnlocked = 1;
    int rollInBallsLeft = 0;
    int ballsLeftToEnter = 0;
    int levelBallTotal = 0;
    int comboCount = 0;
    // The track; index = curve position.
    std::vector<CurvePoint> curvePoints;
    // Level number -> curve-position ranges drawn under a bridge. Made by initLevelData.
    std::unique_ptr<std::map<int, std::vector<std::pair<int, int>>>> crossSections;
    // Pending make-room checks: (sliding ball, chain ball); both retained while pending.
    std::vector<std::array<engine::RefPtr<Ball>, 2>> pushPairs;
    std::vector<engine::RefPtr<Ball>> cachedBalls;
    int cachedBallLimit = 10;
    engine::Vec2 parkingPosition = shape::kParkingSpot;
    // Not owned: the scene owns the layer and the launcher. The game layer of the attached scene,
    // for the callers around the board; the rules go through scene().
    GameLayer* gameLayer = nullptr;
    Shooter* shooter = nullptr;
    engine::Vec2 shooterPosition{440.0f, 460.0f};
    int gameState = kGameStatePlaying;
    // The level's result (its unlock, then the result screen's records and best score) is one
    // commit: open from the win until the game scene has made the result screen.
    std::optional<engine::UserDefault::Transaction> resultWrites;
    int stateBeforePause = kGameStatePlaying;
    bool finishing = false;
    // The front ball has reached the hole: the level is lost and the chain rolls out.
    bool rollingOut = false;
    // Where the tail marker was when the board was cleared (-1 off the track); -2 before, or
    // when there was no marker.
    int winMarkerPosition = -2;
    // Points the finishing sweep has paid so far.
    int finishBonus = 0;
    // The lists point at balls without owning them.
    engine::RefPtr<DLinkList> flyingBalls;
    engine::RefPtr<DLinkList> chain;
    engine::RefPtr<DLinkList> attractedBalls;
    // Runs along the track before the chain rolls in and in the finishing sweep; its tag holds
    // the sample index it has reached.
    engine::RefPtr<engine::ParticleSystem> pathGuide;
    int sameColorRunMax = 4;
    int sameColorRunMin = 1;
    int sameColorBallCounter = 0;
    float pauseTimeLeft = 0.0f;
    float functionBallCooldown = 14.0f;
    int moveBackwardSteps = 0;
    bool backwardPending = false;
    bool attractAnyway = false;
    engine::RefPtr<Ball> dyeBall;
    std::array<engine::RefPtr<Ball>, 3> lightningBalls;
    engine::Sprite* dangerMask = nullptr;
    // A fired ball sliding into the chain (out of the flying list, not yet linked), beside the
    // chain ball it struck: ahead of it (side 1) or behind it (side 0). Its target follows that
    // ball as the chain moves. Both are held.
    struct SlidingBall {
        engine::RefPtr<Ball> ball;
        engine::RefPtr<Ball> beside;
        int side = 0;
    };
    std::vector<SlidingBall> slidingBalls;
    // Seconds a running slow-down has lasted; 0 when none runs.
    float slowdownElapsed = 0.0f;
    // Seconds since the last 12 roll-in balls began; 0 between roll-ins. Per level, so a level
    // left during its roll-in cannot change how the next one rolls in.
    float fastRollElapsed = 0.0f;
    // Frames of the finishing sweep; negative between sweeps. Per level, like the above.
    int finishSweepTicks = -1;

private:
    LevelManager() = default;
    ~LevelManager() override;

    // Timers of this object, by name.
    void scheduleTick(const std::string& key, void (LevelManager::*tick)(float), float interval);
    void unscheduleTick(const std::string& key);
    void scheduleFrameUpdate();
    void unscheduleFrameUpdate();

    // Takes the chain's balls and the tail marker off the board and drops the chain.
    void removeChainFromBoard();
    // Where a sliding ball goes in now: beside the ball it struck while that is in the chain,
    // else where it was last headed.
    int slideTarget(const SlidingBall& sliding) const;
    // The first chain node whose ball touches a flying ball at `at` (balls under a bridge
    // excepted); null for none.
    MyNode* chainNodeTouching(const engine::Vec2& at) const;
    // Adds to `run` the balls of `node`'s colour touching it ahead, then behind, up to a ball of
    // another colour, one that breaks runs or, with `gapsBreak`, a gap; returns the run's rearmost
    // node.
    MyNode* collectRun(MyNode* node, bool gapsBreak, std::vector<Ball*>& run) const;
    // The steps of a slide's end: the ball is linked in beside the ball it struck (or by
    // `target`), set one diameter clear of the ball behind (the curve position it takes is
    // returned), and the gaps beside it to balls of its colour are pulled shut.
    MyNode* linkSlidBall(const SlidingBall& hold, int target);
    int settleLinkedBall(MyNode* linked, int target);
    void pullGapsShutAround(MyNode* node, int at);
    // The steps of clearing a run: the combo counted (its sound, gold and readout), the run's
    // balls exploded (a function ball among them acts; the caller holds them), and the gap it
    // leaves closed: the front part rolls back when the balls on both sides match, else the
    // rear is pulled up.
    void countCombo();
    void explodeRun(const std::vector<Ball*>& run);
    void closeGapAfterClear(Ball* behind);

    // Chain motion helpers.
    Ball* rearBall() const;
    Ball* frontBall() const;
    Ball* tailMarker() const;
    void placeTailMarker();
    void chooseFeedColor(Ball* ball, bool fastRollIn);
    // The steady advance's chance of a power-up: one in the chain, one dropped in a gift box, or
    // none, each setting the cool-down before the next draw.
    void drawPowerUpEvent();
    // A new ball enters at the start once the rear ball is clear of it; the tail marker follows
    // the last one in.
    void feedOrPlaceTailMarker();
    void removeFromGame(MyNode* node);
    // Moves each ball from `node` on that is less than one diameter ahead of the one behind it
    // to exactly one diameter ahead; larger gaps stay.
    void spaceFrom(MyNode* node);
    // Starts the finishing sweep once the chain is empty and no ball is left to enter.
    void winIfBoardCleared();
    void startWinSweep();
    void updateDangerWarning();
    // The steps of pushBallFrom: the balls from `start` on that touch close up to one diameter
    // (the foremost of them returned); the group moves by `steps`, a ball pushed off the start
    // leaving; the tail marker follows the rear ball; the chain rolls out once its front is at
    // the hole.
    MyNode* closeUpGroup(MyNode* start);
    void moveGroup(MyNode* start, MyNode* front, int steps);
    void moveTailMarkerAfterPush(const Ball* pushed, int steps);
    void rollOutIfAtHole();
    // The steps of a roll-out tick: the balls at the hole drop in and the rest move on behind
    // them, rear last (false once the last ball is gone); then the tail marker follows.
    bool rollChainIntoHole();
    void rollBallOut(Ball* ball, MyNode* behind);
    void rollTailMarkerOut();
    // One pull-back tick of a ball being pulled back: when it meets the ball behind, the gap is
    // closed (a backward motion waiting for that starts) and a match there clears.
    void pullBack(Ball* ball);
    int lastIndex() const { return static_cast<int>(curvePoints.size()) - 1; }
    // A curve position clamped onto the track.
    std::size_t sampleIndex(int position) const;
    void moveTailMarkerBy(int steps);
    void dropFromAttracted(const Ball* ball);
    void endDyeWave();
    void endLightning();
    // The invisible balls of a running dye wave or lightning strike.
    bool isCarrier(const Ball* ball) const;
    void retireCarrier(Ball* carrier);

    // Holds the tail marker while the chain's sentinel points at it, so the pointer stays good
    // while the marker shrinks into the hole.
    engine::RefPtr<Ball> heldTailMarker;
    // Not owned: the scene outlives its level manager.
    BoardScene* attachedScene = nullptr;

    static LevelManager* s_SharedLevelManager;
    static std::optional<long> s_nextBoardSeed;
};
