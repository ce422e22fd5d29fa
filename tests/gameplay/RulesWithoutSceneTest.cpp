// The board's rules driven with no game scene: the level manager's balls on a plain node, and
// what it would show told to a recording scene, or to nobody.
#include <gtest/gtest.h>

#include "ChainSetup.h"

#include "support/StoreFixture.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/BoardScene.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/powerups/PowerUps.h"

#include "Data/ORVIAPHelper.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr BallType R = kBallTypeRed;
constexpr BallType B = kBallTypeBlue;
constexpr BallType G = kBallTypeGreen;

// Writes down every request, one line each; shows and plays nothing.
class RecordingScene final : public BoardScene {
public:
    explicit RecordingScene(engine::Node* shownOn) : board(shownOn) {}

    engine::Node* boardNode() override { return board; }
    GameLayer* gameLayer() override { return nullptr; }
    int shownScore() const override { return 0; }
    void playSound(const char* path) override { note("sound " + std::string(path)); }
    void addScore(int points) override { note("score " + std::to_string(points)); }
    void addGold(int amount) override { note("gold " + std::to_string(amount)); }
    void displayCombos(int combos) override { note("combos " + std::to_string(combos)); }
    void displayClearScore(int count, const engine::Vec2&) override { note("pop-up " + std::to_string(count)); }
    void displayExplodeWave(const engine::Vec2&) override { note("wave"); }
    void PlayExplosion(const engine::Vec2&) override { note("explosion"); }
    void displayHaloBlue(const engine::Vec2&) override { note("halo"); }
    void createLightning(const engine::Color3B&, float, float rotation) override
    {
        note("bolt " + std::to_string(static_cast<int>(rotation)));
    }
    void setBoardPaused(bool paused) override { note(paused ? "board paused" : "board resumed"); }
    void playMusic(const char* path) override { note("music " + std::string(path)); }
    void stopMusic() override { note("music stopped"); }
    void pauseMusic() override { note("music paused"); }
    void resumeMusic() override { note("music resumed"); }
    engine::Sprite* showDangerMask(const engine::Vec2&) override
    {
        note("danger shown");
        mask = engine::Sprite::create();
        return mask.get();
    }
    void hideDangerMask(engine::Sprite*) override { note("danger hidden"); }
    void removeDangerMask(engine::Sprite*) override { note("danger removed"); }

    bool asked(const std::string& request) const
    {
        return std::find(requests.begin(), requests.end(), request) != requests.end();
    }

    std::vector<std::string> requests;
    engine::RefPtr<engine::Sprite> mask;

private:
    void note(const std::string& request) { requests.push_back(request); }
    engine::Node* board;
};

class RulesWithoutSceneTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        powerups::handStocksToInventory();
        engine::HeadlessHost::Options options;
        options.logToStderr = false;
        host = std::make_unique<engine::HeadlessHost>(options);
        scene = engine::Scene::create();
        board = engine::Layer::create();
        scene->addChild(board.get());
        engine::Director::getInstance()->runWithScene(scene.get());
        host->step();
        recorder = std::make_unique<RecordingScene>(board.get());
    }
    void TearDown() override
    {
        LevelManager::purgeLevelManager();
        host->step();
        host.reset();
        StoreFixture::TearDown();
    }

    // Level 1's track with a still chain of `types` at `at` (rear first), shown by `shownBy` on
    // the plain board node.
    LevelManager* withChain(BoardScene* shownBy, const std::vector<int>& at, const std::vector<BallType>& types)
    {
        orvgames::ORVIAPHelper::getInstance()->currentLevel = 1;
        LevelManager* lm = LevelManager::sharedLevelManager();
        lm->resetData();
        lm->initLevelData();
        lm->initBall(shownBy);
        lm->initShooter(board.get());
        chainsetup::layChain(lm, board.get(), at, types);
        return lm;
    }

    Ball* fireAt(LevelManager* lm, int at, BallType type, BallType function = kBallTypeNone)
    {
        Ball* ball = chainsetup::flyAt(lm, board.get(), at, type, function);
        host->step(15);
        return ball;
    }

    std::unique_ptr<engine::HeadlessHost> host;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<engine::Layer> board;
    std::unique_ptr<RecordingScene> recorder;
};

}  // namespace

TEST_F(RulesWithoutSceneTest, AClearIsScoredThroughTheSceneItIsShownBy)
{
    LevelManager* lm = withChain(recorder.get(), {40, 100, 156, 300}, {B, R, R, G});
    ASSERT_EQ(lm->gameLayer, nullptr);
    fireAt(lm, 128, R);
    EXPECT_EQ(chainsetup::types(lm), (std::vector<BallType>{B, G}));
    for (const char* request : {"sound sound/collision.mp3", "sound sound/clear.mp3", "score 30", "pop-up 3"}) {
        EXPECT_TRUE(recorder->asked(request)) << request;
    }
    EXPECT_FALSE(recorder->asked("gold 1"));
}

TEST_F(RulesWithoutSceneTest, EffectsAreAskedOfTheSceneAndCarriedOutOnTheBoard)
{
    LevelManager* lm = withChain(recorder.get(), {40, 100, 156, 300}, {B, G, B, G});
    fireAt(lm, 100, R, kBallTypeBomb);
    EXPECT_TRUE(recorder->asked("explosion"));
    EXPECT_LT(lm->chain->GetLength(), 4);

    recorder->requests.clear();
    lm->lightningStrikeBall(90.0f);
    EXPECT_EQ(recorder->requests, (std::vector<std::string>{"bolt -90", "bolt -60", "bolt -120"}));
    // The carriers fly on the board node: the rules put them there, not a scene.
    int carriers = 0;
    for (const auto& child : board->getChildren()) {
        carriers += dynamic_cast<Ball*>(child.get()) && child->getOpacity() == 0 ? 1 : 0;
    }
    EXPECT_GE(carriers, 3);
}

TEST_F(RulesWithoutSceneTest, ALevelWhoseSceneIsDetachedKeepsItsRulesAndAsksNobody)
{
    LevelManager* lm = withChain(recorder.get(), {40, 100, 156, 300}, {B, R, R, G});
    recorder->requests.clear();
    lm->attachScene(nullptr);
    Ball* pause = Ball::createWithType(R);
    pause->resetBallType(kBallTypePause);
    board->addChild(pause, 300);
    lm->onFunctionBall(pause, nullptr);
    EXPECT_EQ(lm->pauseTimeLeft, 7.0f);
    EXPECT_TRUE(recorder->requests.empty());
}

TEST_F(RulesWithoutSceneTest, ABallThatOutlivesItsLevelAsksNobodyAndMakesNoNewLevel)
{
    withChain(recorder.get(), {40, 100}, {B, R});
    Ball* ball = Ball::createWithType(R);
    board->addChild(ball, 300);
    LevelManager::purgeLevelManager();
    ASSERT_EQ(LevelManager::existingLevelManager(), nullptr);
    EXPECT_EQ(ball->level(), nullptr);
    ball->setCurrentPositionInCurve(5);
    ball->explode();
    host->step(30);
    EXPECT_EQ(LevelManager::existingLevelManager(), nullptr);
}

TEST_F(RulesWithoutSceneTest, TheHolesWarningAndTheMusicAreAskedOfTheScene)
{
    LevelManager* lm = withChain(recorder.get(), {40}, {B});
    const int n = static_cast<int>(lm->curvePoints.size());
    Ball* front = lm->chain->first()->ball;
    recorder->requests.clear();
    front->setCurrentPositionInCurve(n - 421);
    lm->pushBallFrom(front, 1);
    EXPECT_EQ(recorder->requests,
              (std::vector<std::string>{"danger shown", "music stopped", "music sound/bgurgent.mp3"}));
    EXPECT_EQ(lm->dangerMask, recorder->mask.get());
    EXPECT_TRUE(lm->warned);

    recorder->requests.clear();
    front->setCurrentPositionInCurve(n - 559);
    lm->pushBallFrom(front, -1);
    EXPECT_EQ(recorder->requests,
              (std::vector<std::string>{"danger hidden", "music stopped", "music sound/bg_gameplay.mp3"}));
    EXPECT_EQ(lm->dangerMask, nullptr);

    recorder->requests.clear();
    lm->pauseGame();
    lm->resumeGame();
    EXPECT_TRUE(recorder->asked("music paused"));
    EXPECT_TRUE(recorder->asked("music resumed"));
}

TEST_F(RulesWithoutSceneTest, TheLaunchersSoundsAreAskedOfTheScene)
{
    LevelManager* lm = withChain(recorder.get(), {40}, {B});
    recorder->requests.clear();
    lm->shooter->swapBall();
    lm->shooter->canShoot = true;
    lm->shooter->shoot();
    EXPECT_TRUE(recorder->asked("sound sound/swapball.mp3"));
    EXPECT_TRUE(recorder->asked("sound sound/shoot.mp3"));
}
