#include "gameplay/board/LevelManager.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/BoardRandom.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/replays/ReplayDeck.h"
#include "gameplay/track/LevelCatalogue.h"

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "Promotion/ORVBridge.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cstdlib>

LevelManager* LevelManager::s_SharedLevelManager = nullptr;
std::optional<long> LevelManager::s_nextBoardSeed;

namespace {

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

engine::RefPtr<DLinkList> makeList(int balls)
{
    DLinkList* list = new DLinkList(balls);
    list->init();
    engine::RefPtr<DLinkList> held(list);
    list->release();
    return held;
}

// Where a level with no scene attached sends what it would show: nowhere.
class NoScene final : public BoardScene {
public:
    engine::Node* boardNode() override { return nullptr; }
    GameLayer* gameLayer() override { return nullptr; }
    int shownScore() const override { return 0; }
    void playSound(const char*) override {}
    void addScore(int) override {}
    void addGold(int) override {}
    void displayCombos(int) override {}
    void displayClearScore(int, const engine::Vec2&) override {}
    void displayExplodeWave(const engine::Vec2&) override {}
    void PlayExplosion(const engine::Vec2&) override {}
    void displayHaloBlue(const engine::Vec2&) override {}
    void createLightning(const engine::Color3B&, float, float) override {}
    void setBoardPaused(bool) override {}
    void playMusic(const char*) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    engine::Sprite* showDangerMask(const engine::Vec2&) override { return nullptr; }
    void hideDangerMask(engine::Sprite*) override {}
    void removeDangerMask(engine::Sprite*) override {}
};

void removeFromScene(engine::Node* node)
{
    if (node && node->getParent()) {
        node->removeFromParentAndCleanup(true);
    }
}

}  // namespace

LevelManager* LevelManager::sharedLevelManager()
{
    if (!s_SharedLevelManager) {
        auto* manager = new LevelManager();
        if (!manager->init()) {
            delete manager;
            return nullptr;
        }
        s_SharedLevelManager = manager;
    }
    return s_SharedLevelManager;
}

bool LevelManager::init()
{
    engine::log("LevelManager INIT*******************************************************");
    flyingBalls = makeList(0);
    attractedBalls = makeList(0);
    curvePoints.clear();
    pushPairs.clear();
    cachedBalls.clear();
    parkingPosition = shape::kParkingSpot;
    shooterPosition = {440.0f, 460.0f};
    cachedBallLimit = 10;
    chain = nullptr;
    attachScene(nullptr);
    shooter = nullptr;
    crossSections.reset();
    dyeBall = nullptr;
    lightningBalls = {};
    dangerMask = nullptr;
    resetData();
    return true;
}

void LevelManager::resetData()
{
    if (shooter) {
        shooter->colorCheckOn = false;
    }
    rollInBallsLeft = 0;
    comboCount = 0;
    ballsLeftToEnter = 0;
    sameColorBallCounter = 0;
    pauseTimeLeft = 0.0f;
    moveBackwardSteps = 0;
    backwardPending = false;
    attractAnyway = false;
    finishing = false;
    levelCount = LevelCatalogue::kLevelCount;
    sameColorRunMax = 4;
    sameColorRunMin = 1;
    functionBallCooldown = 14.0f;
    fastRollElapsed = 0.0f;
    finishSweepTicks = -1;
    rollingOut = false;
    winMarkerPosition = -2;
    finishBonus = 0;
    gameState = kGameStatePlaying;
    currentLevel = orvgames::ORVIAPHelper::getInstance()->currentLevel;
    levelUnlocked = orvgames::ORVUserDefaultManager::getInstance()->getLevelUnlocked(false);
    // The old guide stays in the scene; a new level makes its own.
    pathGuide = nullptr;
}

LevelManager::~LevelManager()
{
    engine::log("~LevelManager called");
    pathGuide = nullptr;
    for (DLinkList* list : {flyingBalls.get(), chain.get(), attractedBalls.get()}) {
        if (list) {
            list->DestroyDLinkList();
        }
    }
    flyingBalls = nullptr;
    chain = nullptr;
    attractedBalls = nullptr;
    cachedBalls.clear();
    pushPairs.clear();
    crossSections.reset();
    if (s_SharedLevelManager == this) {
        s_SharedLevelManager = nullptr;
    }
}

void LevelManager::scheduleTick(const std::string& key, void (LevelManager::*tick)(float), float interval)
{
    scheduler()->schedule([this, tick](float dt) { (this->*tick)(dt); }, this, interval,
                          engine::Scheduler::REPEAT_FOREVER, 0.0f, false, key);
}

void LevelManager::unscheduleTick(const std::string& key)
{
    scheduler()->unschedule(key, this);
}

void LevelManager::scheduleFrameUpdate()
{
    scheduler()->scheduleUpdate(this, 0, [this](float dt) { update(dt); });
}

void LevelManager::unscheduleFrameUpdate()
{
    scheduler()->unscheduleUpdate(this);
}

void LevelManager::initLevel()
{
    // Drawn from the shared generator, so a launch's seed still fixes its first board.
    boardSeed = s_nextBoardSeed ? *std::exchange(s_nextBoardSeed, std::nullopt) : lrand48();
    boardRandom().seed(boardSeed);
    warned = false;
    orvgames::ORVBridge::hideBanner();
    playSound("sound/pathhint.mp3");
    initLevelData();
    initBall(attachedScene);
    initShooter(scene().boardNode());
    startGuid();
    ReplayDeck::instance().levelStarted(this, currentLevel, boardSeed);
}

void LevelManager::initLevelData()
{
    curvePoints.clear();
    if (crossSections) {
        crossSections->clear();
    }
    if (!LevelCatalogue::isValidLevel(currentLevel)) {
        engine::log("no level %d; playing level 1", currentLevel);
        currentLevel = 1;
    }
    LevelCatalogue::buildLevelTrack(currentLevel, curvePoints);
    const LevelCatalogue::LevelRecord record = LevelCatalogue::levelRecord(currentLevel);
    rollInBallsLeft = record.rollInBalls;
    shooterPosition = record.launcherPosition;
    ballsLeftToEnter = record.totalBalls;
    levelBallTotal = record.totalBalls;
    // Levels 1 to 3 and 8 keep the run maximum that resetData() set.
    if (currentLevel > 3 && currentLevel != 8) {
        sameColorRunMax = LevelCatalogue::sameColorRunMax(currentLevel);
    }
    if (!crossSections) {
        crossSections = std::make_unique<std::map<int, std::vector<std::pair<int, int>>>>();
    }
}

void LevelManager::attachScene(BoardScene* scene)
{
    attachedScene = scene;
    gameLayer = scene ? scene->gameLayer() : nullptr;
}

BoardScene& LevelManager::scene() const
{
    static NoScene nobody;
    return attachedScene ? *attachedScene : nobody;
}

void LevelManager::initBall(BoardScene* layer)
{
    attachScene(layer);
    if (!chain) {
        chain = makeList(1);
    }
    const engine::Vec2 start = curvePoints.empty() ? CurvePoint::kOffBoard : curvePoints.front().position;
    engine::Node* boardNode = scene().boardNode();
    for (MyNode* node = chain->first(); node; node = node->next) {
        if (boardNode && !node->ball->getParent()) {
            boardNode->addChild(node->ball, board::kBallZOrder);
        }
        node->ball->setPosition(start);
    }
}

void LevelManager::initShooter(engine::Node* layer)
{
    if (!shooter) {
        shooter = Shooter::create();
        if (layer) {
            layer->addChild(shooter, board::kLauncherZOrder);
        }
    }
    shooter->setPosition(shooterPosition);
}

void LevelManager::startGuid()
{
    const engine::Vec2 start = curvePoints.empty() ? CurvePoint::kOffBoard : curvePoints.front().position;
    if (!pathGuide) {
        pathGuide = engine::ParticleFlower::create();
        if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("1.png")) {
            pathGuide->setTexture(texture);
        }
        pathGuide->setStartColorVar({0.0f, 0.0f, 0.0f, 0.0f});
        pathGuide->setEndColorVar({0.0f, 0.0f, 0.0f, 0.0f});
        if (engine::Node* boardNode = scene().boardNode()) {
            boardNode->addChild(pathGuide, board::kPopupZOrder);
        }
        pathGuide->setPosition(start);
        pathGuide->setTag(0);
        scheduleFrameUpdate();
    }
    if (!pathGuide->isActive()) {
        pathGuide->resetSystem();
        scheduleFrameUpdate();
    }
}

void LevelManager::update(float)
{
    if (finishing) {
        levelFinishedAnimation();
        return;
    }
    if (!pathGuide) {
        unscheduleFrameUpdate();
        return;
    }
    // The guide sweeps the track 15 samples a frame before anything rolls.
    const int next = pathGuide->getTag() + 15;
    if (next < static_cast<int>(curvePoints.size())) {
        pathGuide->setPosition(curvePoints[static_cast<std::size_t>(next)].position);
        pathGuide->setTag(next);
        return;
    }
    unscheduleFrameUpdate();
    pathGuide->stopSystem();
    pathGuide->setTag(0);
    if (!curvePoints.empty()) {
        pathGuide->setPosition(curvePoints.front().position);
    }
    ballRollingIn();
}

void LevelManager::ballRollingIn()
{
    scheduleTick("moveBallFastUpdate", &LevelManager::moveBallFastUpdate, 1.0f / 60.0f);
    playSound("sound/rollingin.mp3");
    scheduleTick("checkFlyingBallUpdate", &LevelManager::checkFlyingBallUpdate, 1.0f / 60.0f);
    if (shooter) {
        shooter->canShoot = true;
    }
}

void LevelManager::levelFinishedAnimation()
{
    Ball* marker = tailMarker();
    if (!marker) {
        unscheduleFrameUpdate();
        levelFinished();
        return;
    }
    if (pathGuide && !pathGuide->isActive()) {
        pathGuide->resetSystem();
    }
    const int p = std::max(0, marker->positionInCurve);
    if (p + 10 < static_cast<int>(curvePoints.size())) {
        if (finishSweepTicks < 0) {
            finishSweepTicks = 0;
        }
        ++finishSweepTicks;
        if (finishSweepTicks % 6 == 0) {
            showClearBallScore(10, curvePoints[static_cast<std::size_t>(p)].position);
            finishBonus += 100;
        }
        if (pathGuide) {
            pathGuide->setPosition(curvePoints[static_cast<std::size_t>(p)].position);
        }
        marker->setCurrentPositionInCurve(p + 10);
        return;
    }
    unscheduleFrameUpdate();
    if (pathGuide) {
        pathGuide->stopSystem();
        pathGuide->setTag(0);
        pathGuide->setPosition(curvePoints.front().position);
    }
    levelFinished();
    finishSweepTicks = -1;
}

int LevelManager::finishingBonusFor(int markerPosition, int samples)
{
    const int from = std::max(0, markerPosition);
    const int moves = from + 10 < samples ? (samples - 10 - from + 9) / 10 : 0;
    return moves / 6 * 100;
}

int LevelManager::cleanWinBonus() const
{
    return winMarkerPosition < -1 ? 0 : finishingBonusFor(winMarkerPosition, static_cast<int>(curvePoints.size()));
}

void LevelManager::levelFinished()
{
    engine::log("LEVELFINISHED");
    gameState = kGameStateLevelFinished;
    resultWrites.emplace();
    ReplayDeck::instance().levelEnded(this, true, scene().shownScore());
    // The store only ever raises the unlocked level.
    if (dailyDate.empty()) {
        orvgames::ORVUserDefaultManager::getInstance()->setLevelUnlocked(std::min(currentLevel + 1, levelCount));
    }
    currentLevel += 1;
    if (currentLevel > levelCount) {
        currentLevel = 1;
    }
    orvgames::ORVIAPHelper::getInstance()->currentLevel = currentLevel;
}

void LevelManager::gameOver(float)
{
    engine::log("GAMEOVER");
    gameState = kGameStateGameOver;
    ReplayDeck::instance().levelEnded(this, false, scene().shownScore());
}

void LevelManager::pauseGame()
{
    engine::log("pauseGame called");
    if (gameState == kGameStatePaused) {
        return;
    }
    stateBeforePause = gameState;
    gameState = kGameStatePaused;
    if (shooter) {
        shooter->canShoot = false;
    }
    scheduler()->pauseTarget(this);
    scene().pauseMusic();
    if (pathGuide) {
        pathGuide->stopSystem();
    }
    scene().setBoardPaused(true);
}

void LevelManager::resumeGame()
{
    engine::log("resumeGame called");
    orvgames::ORVBridge::hideBanner();
    if (gameState == kGameStatePlaying) {
        return;
    }
    gameState = stateBeforePause;
    scheduler()->resumeTarget(this);
    scene().setBoardPaused(false);
    scene().resumeMusic();
    if (shooter) {
        // A pause during the sweep or the roll-out ends with firing still off.
        shooter->canShoot = acceptsShots();
    }
}

void LevelManager::replayLevel()
{
    orvgames::ORVBridge::hideBanner();
    scheduler()->unscheduleAllForTarget(this);
    removeChainFromBoard();
    scene().removeDangerMask(dangerMask);
    dangerMask = nullptr;
    // The old chain's balls are gone; pending pull-backs of them would point at nothing.
    attractedBalls->EmptyDLinkList();
    // Balls sliding into the old chain, and its make-room checks, go with it.
    for (const SlidingBall& sliding : std::vector<SlidingBall>(slidingBalls)) {
        sliding.ball->stopAllActions();
        addToCachedBallArray(sliding.ball.get());
    }
    slidingBalls.clear();
    pushPairs.clear();
    ballsLeftToEnter = 0;
    resetData();
    initLevel();
    scene().playMusic(board::kLevelMusic);
}

void LevelManager::purgeLevelManager()
{
    LevelManager* manager = s_SharedLevelManager;
    if (!manager) {
        return;
    }
    scheduler()->unscheduleAllForTarget(manager);
    if (Shooter* shooter = manager->shooter) {
        for (Ball* ball : {shooter->spareBall, shooter->nextBall, shooter->currentBall}) {
            removeFromScene(ball);
        }
        removeFromScene(shooter);
        manager->shooter = nullptr;
    }
    removeFromScene(manager->pathGuide.get());
    manager->removeChainFromBoard();
    for (const engine::RefPtr<Ball>& ball : manager->cachedBalls) {
        removeFromScene(ball.get());
    }
    manager->curvePoints.clear();
    manager->pushPairs.clear();
    if (manager->crossSections) {
        manager->crossSections->clear();
    }
    manager->release();
}

void LevelManager::removeChainFromBoard()
{
    if (chain) {
        for (MyNode* node = chain->first(); node; node = node->next) {
            removeFromScene(node->ball);
        }
        removeFromScene(tailMarker());
        chain->DestroyDLinkList();
        chain = nullptr;
    }
    heldTailMarker = nullptr;
}

void LevelManager::addToCachedBallArray(Ball* ball)
{
    if (!ball) {
        return;
    }
    if (Ball::isFunctionBall(ball)) {
        removeFromScene(ball);
        engine::log("FUNCTION BALL,REMOVE NOW!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!B=%p",
                    static_cast<void*>(ball));
        return;
    }
    if (cachedBallLimit < 1) {
        removeFromScene(ball);
        return;
    }
    if (isCarrier(ball)) {
        retireCarrier(ball);
        return;
    }
    ball->alive = 0.0f;
    const bool pooled = std::any_of(cachedBalls.begin(), cachedBalls.end(),
                                    [ball](const engine::RefPtr<Ball>& held) { return held.get() == ball; });
    if (static_cast<int>(cachedBalls.size()) < cachedBallLimit || pooled) {
        ball->setPosition(parkingPosition);
        if (pooled) {
            return;
        }
        engine::log("add to cachedBallArray,balltype=%d", static_cast<int>(ball->ballType));
        ball->resetData();
        cachedBalls.emplace_back(ball);
        return;
    }
    removeFromScene(ball);
    engine::log("CACHED FULLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL,b=%p",
                static_cast<void*>(ball));
}

Ball* LevelManager::getBallFromCachedBallArray(BallType type)
{
    Ball* ball = nullptr;
    if (!cachedBalls.empty()) {
        // The scene still holds the ball once the pool lets go of it.
        ball = cachedBalls.back().get();
        ball->retain();
        cachedBalls.pop_back();
        ball->autorelease();
        engine::log("getBallFromCachedBallArray retainCount=%u,b=%p", ball->getReferenceCount(),
                    static_cast<void*>(ball));
        ball->ballType = type != kBallTypeNone ? type : Ball::colorFromUnit(boardRandom().unit());
        ball->positionInCurve = 0;
    } else {
        ball = Ball::create();
        if (type != kBallTypeNone) {
            ball->ballType = type;
        }
        ball->positionInCurve = 0;
        ball->setPosition(parkingPosition);
        if (engine::Node* boardNode = scene().boardNode()) {
            boardNode->addChild(ball, board::kBallZOrder);
        }
    }
    ball->alive = 1.0f;
    return ball;
}

void LevelManager::ballFired(Ball* ball)
{
    if (flyingBalls) {
        flyingBalls->InsertNode(ball);
    }
}

void LevelManager::ballLeftBoard(Ball* ball)
{
    if (flyingBalls) {
        flyingBalls->DeleteNode(ball);
    }
    addToCachedBallArray(ball);
}

bool LevelManager::isUnderCrossSection(const Ball* ball) const
{
    if (!crossSections || !ball) {
        return false;
    }
    const auto found = crossSections->find(orvgames::ORVIAPHelper::getInstance()->currentLevel);
    if (found == crossSections->end()) {
        return false;
    }
    return std::any_of(found->second.begin(), found->second.end(), [ball](const std::pair<int, int>& range) {
        return range.first <= ball->positionInCurve && ball->positionInCurve <= range.second;
    });
}
