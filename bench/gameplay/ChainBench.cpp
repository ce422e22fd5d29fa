// The chain's per-tick work on a running headless scene.
#include <benchmark/benchmark.h>

#include "support/TempDirectory.h"

#include "gameplay/GameShape.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/GameLayer.h"

#include "Data/ORVIAPHelper.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include <cstdint>
#include <cstdio>

#include <algorithm>
#include <vector>

namespace {

// The balls' rolling frames, as the game's sprite sheets provide them.
void addBallFrames()
{
    static const std::vector<std::uint8_t> pixels(56 * 56 * 4, 255);
    engine::Texture2D* texture = engine::Texture2D::createWithRGBA(56, 56, pixels.data());
    auto* cache = engine::SpriteFrameCache::getInstance();
    char name[32];
    for (int colour = 1; colour <= 7; ++colour) {
        for (int frame = 1; frame <= Ball::kRollingFrames; ++frame) {
            std::snprintf(name, sizeof name, "b0%d%02d.png", colour, frame);
            cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {0, 0, 56, 56}), name);
        }
    }
    cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {0, 0, 56, 56}), "balltail.png");
}

// A running scene with a game layer and a level manager for `level`, nothing scheduled.
class Stage {
public:
    explicit Stage(int level)
    {
        engine::UserDefault::setStorePath(temp / "UserDefault.db");
        engine::setLogToStderr(false);
        engine::setRandomSeed(42);
        director()->setWinSize({shape::kDesignWidth, shape::kDesignHeight});
        addBallFrames();
        scene = engine::Scene::create();
        layer = GameLayer::createBoard();
        scene->addChild(layer);
        director()->runWithScene(scene);
        director()->mainLoop(1.0f / 60.0f);
        powerups::handStocksToInventory();
        orvgames::ORVIAPHelper::getInstance()->currentLevel = level;
        lm = LevelManager::sharedLevelManager();
        lm->resetData();
        lm->attachScene(layer);
        lm->initLevelData();
        lm->initBall(layer);
        lm->initShooter(layer);
    }
    ~Stage()
    {
        LevelManager::purgeLevelManager();
        director()->purge();
        engine::AutoreleasePool::getInstance().drain();
        engine::UserDefault::setStorePath("");
    }

    // A closed chain of `count` balls from position `rear` forwards.
    void fillChain(int count, int rear)
    {
        balls.clear();
        balls.push_back(lm->chain->first()->ball);
        for (int i = 1; i < count; ++i) {
            Ball* ball = Ball::create();
            layer->addChild(ball, 300);
            lm->chain->AppendNode(ball);
            balls.push_back(ball);
        }
        place(rear);
    }
    // Takes the balls fed since fillChain() back out of the chain, into the pool.
    void trimChain()
    {
        for (MyNode* node = lm->chain->first(); node;) {
            MyNode* next = node->next;
            if (std::find(balls.begin(), balls.end(), node->ball) == balls.end()) {
                Ball* ball = node->ball;
                lm->chain->DeleteNode(node);
                lm->addToCachedBallArray(ball);
            }
            node = next;
        }
    }
    void place(int rear)
    {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            balls[i]->setCurrentPositionInCurve(rear + static_cast<int>(i) * LevelManager::kBallSpacing);
        }
    }
    static engine::Director* director() { return engine::Director::getInstance(); }

    TempDirectory temp;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GameLayer> layer;
    LevelManager* lm = nullptr;
    std::vector<Ball*> balls;
};

}  // namespace

// One normal tick pushing a closed chain of 300 balls (on a track long enough to hold it).
static void BM_NormalTick300Balls(benchmark::State& state)
{
    Stage stage(100);
    LevelManager* lm = stage.lm;
    // A straight track well longer than the chain, so ticks never reach the hole.
    const int length = 300 * LevelManager::kBallSpacing + 20000;
    lm->curvePoints.assign(static_cast<std::size_t>(length), CurvePoint{});
    for (int i = 0; i < length; ++i) {
        lm->curvePoints[static_cast<std::size_t>(i)].position = {static_cast<float>(i) * 2.0f, 300.0f};
    }
    lm->ballsLeftToEnter = 0;
    lm->functionBallCooldown = 1e9f;
    stage.fillChain(300, 100);
    int ticks = 0;
    for (auto _ : state) {
        lm->moveBallNormalUpdate(1.0f / 48.0f);
        if (++ticks == 15000) {
            state.PauseTiming();
            stage.place(100);
            ticks = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_NormalTick300Balls)->Unit(benchmark::kMicrosecond);

// One second of play (60 frames) of level 100 with as long a chain as its track holds short
// of the danger zone.
static void BM_OneSecondOfLevel100(benchmark::State& state)
{
    Stage stage(100);
    LevelManager* lm = stage.lm;
    const int n = static_cast<int>(lm->curvePoints.size());
    const int count = (n - 480) / LevelManager::kBallSpacing;
    stage.fillChain(count, 10);
    lm->rollInBallsLeft = 0;
    lm->ballRollingIn();
    for (auto _ : state) {
        state.PauseTiming();
        stage.trimChain();
        stage.place(10);
        lm->ballsLeftToEnter = 1000;
        state.ResumeTiming();
        for (int frame = 0; frame < 60; ++frame) {
            Stage::director()->mainLoop(1.0f / 60.0f);
        }
    }
    state.counters["balls"] = count;
    state.counters["x_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OneSecondOfLevel100)->Unit(benchmark::kMillisecond);
