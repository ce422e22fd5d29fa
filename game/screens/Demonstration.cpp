#include "screens/Demonstration.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "Base/ORVAudioManager.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/Event.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Menu.h"
#include "gameplay/board/BallType.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/replays/ReplayDeck.h"
#include "screens/GameSceneLink.h"
#include "screens/Navigation.h"
#include "screens/ScreenKit.h"

namespace demonstration {
namespace {

constexpr float kFadeSeconds = 0.5f;
constexpr int kOverlayZOrder = 1000;

struct Running {
    bool expert = false;
    std::string playerStore;
    std::string scratchStore;
    int level = 1;
    int theme = 1;
    std::unique_ptr<AutoPlayer> bot;
};

std::optional<Running>& running()
{
    static std::optional<Running> demonstration;
    return demonstration;
}

std::map<int, int>& losses()
{
    static std::map<int, int> inARow;
    return inARow;
}

// The kit's values are read again from whichever store is set next.
void closeStore()
{
    orvgames::ORVIAPHelper::destroyInstance();
    orvgames::ORVUserDefaultManager::destroyInstance();
    engine::UserDefault::destroyInstance();
}

// The player's store, closed and so whole on disk, copied aside for the demonstration to use.
void useScratchCopy(Running& demonstration)
{
    demonstration.playerStore = engine::UserDefault::getStorePath();
    demonstration.scratchStore = demonstration.playerStore + ".demonstration";
    closeStore();
    std::error_code error;
    std::filesystem::remove(demonstration.scratchStore, error);
    std::filesystem::copy_file(demonstration.playerStore, demonstration.scratchStore, error);
    engine::UserDefault::setStorePath(demonstration.scratchStore);
}

void givePlayerStoreBack(const Running& demonstration)
{
    closeStore();
    engine::UserDefault::setStorePath(demonstration.playerStore);
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(demonstration.scratchStore + suffix, error);
    }
    orvgames::ORVIAPHelper* kit = orvgames::ORVIAPHelper::getInstance();
    kit->currentLevel = demonstration.level;
    kit->_currentTheme = demonstration.theme;
}

void setSpeed(int steps)
{
    engine::Director::getInstance()->setStepsPerFrame(steps);
}

// Ends the demonstration after this frame's steps, so that its level runs no further on the
// player's store.
void leaveAfterThisStep()
{
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
        if (!running()) {
            return;
        }
        if (engine::Scene* levelSelect = finish()) {
            engine::Director::getInstance()->replaceScene(levelSelect);
        }
    });
}

void onLiveInput(const std::vector<engine::EventDispatcher::QueuedInput>& inputs)
{
    using Kind = engine::EventDispatcher::QueuedInput::Kind;
    using Key = engine::EventKeyboard::KeyCode;
    engine::Director* director = engine::Director::getInstance();
    // Leaving waits for the touch or the key to be let go, so its end does not reach the levels.
    for (const auto& input : inputs) {
        if ((input.kind == Kind::TOUCH && input.code == engine::EventTouch::EventCode::ENDED) ||
            (input.kind == Kind::KEY && !input.pressed && input.keyCode == Key::KEY_BACK)) {
            leaveAfterThisStep();
        } else if (input.kind == Kind::KEY && input.pressed) {
            switch (input.keyCode) {
                case Key::KEY_P:
                    director->isPaused() ? director->resume() : director->pause();
                    break;
                case Key::KEY_1:
                    setSpeed(1);
                    break;
                case Key::KEY_2:
                    setSpeed(2);
                    break;
                case Key::KEY_4:
                    setSpeed(4);
                    break;
                default:
                    break;
            }
        }
    }
}

// The player plays on from the expert's board.
void takeOver()
{
    if (running()) {
        running()->bot.reset();
    }
}

void addNotice(engine::Scene* scene, const std::string& text)
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 top = director->getVisibleOrigin() + engine::Vec2{director->getVisibleSize().width / 2,
                                                                         director->getVisibleSize().height - 110};
    engine::Label* label = screenkit::dialogLabel(text, 28);
    label->setPosition(top);
    scene->addChild(label, kOverlayZOrder);
}

void addExpertButtons(engine::Scene* scene)
{
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 top = director->getVisibleOrigin() + engine::Vec2{director->getVisibleSize().width / 2,
                                                                         director->getVisibleSize().height - 165};
    engine::MenuItem* takeOverButton = screenkit::textButton(kTakeOverText, [](engine::Ref*) { takeOver(); });
    engine::MenuItem* leaveButton = screenkit::textButton(kLeaveText, [](engine::Ref*) { leaveAfterThisStep(); });
    engine::Menu* menu = engine::Menu::create(takeOverButton, leaveButton);
    menu->alignItemsHorizontallyWithPadding(30);
    menu->setPosition(top);
    scene->addChild(menu, kOverlayZOrder);
}

bool begin(const Replay& game, bool expert)
{
    if (running()) {
        return false;
    }
    Running demonstration;
    demonstration.expert = expert;
    const orvgames::ORVIAPHelper* kit = orvgames::ORVIAPHelper::getInstance();
    demonstration.level = kit->currentLevel;
    demonstration.theme = kit->_currentTheme;
    useScratchCopy(demonstration);
    setUpStartOf(game);
    gamescene::setCurrentLevel(game.level);
    ReplayDeck& deck = ReplayDeck::instance();
    if (expert) {
        deck.setRecording(false);
    } else {
        Replay shown = game;
        shown.demonstration = true;
        deck.playNext(std::move(shown));
        deck.setLiveInputHandler(onLiveInput);
    }
    engine::log("demonstration: %s of level %d", expert ? "the expert" : "a recorded game", game.level);
    orvgames::ORVAudioManager::getInstance()->stopBGSound();
    engine::Scene* scene = Navigation::to().board();
    if (expert) {
        addNotice(scene, "The expert plays level " + std::to_string(game.level) + ": nothing of this game is kept");
        addExpertButtons(scene);
        demonstration.bot = std::make_unique<AutoPlayer>();
    } else {
        addNotice(scene, "Watching: Esc or a tap leaves, P pauses, 1 2 4 set the speed");
    }
    running() = std::move(demonstration);
    screenkit::fadeTo(scene, kFadeSeconds);
    return true;
}

}  // namespace

void setUpStartOf(const Replay& game)
{
    orvgames::ORVIAPHelper* stock = orvgames::ORVIAPHelper::getInstance();
    for (int kind = 0; kind < Replay::kStockKinds; ++kind) {
        const int type = kBallTypePause + kind;
        stock->addFunctionBallNum(type, game.stock[static_cast<std::size_t>(kind)] - stock->getFunctionBallNum(type));
    }
    orvgames::ORVUserDefaultManager::getInstance()->setCurrentGold(game.gold);
    LevelManager::setNextBoardSeed(game.boardSeed);
}

bool watch(const Replay& game)
{
    return begin(game, false);
}

bool watchExpert(const Replay& lostGame)
{
    return begin(lostGame, true);
}

bool isRunning()
{
    return running().has_value();
}

bool isExpertPlaying()
{
    return running() && running()->bot;
}

engine::Scene* finish()
{
    ReplayDeck& deck = ReplayDeck::instance();
    deck.stopPlaying();
    deck.setLiveInputHandler(nullptr);
    deck.setRecording(true);
    engine::Director* director = engine::Director::getInstance();
    director->setStepsPerFrame(1);
    director->resume();
    if (std::optional<Running>& demonstration = running()) {
        demonstration->bot.reset();
        givePlayerStoreBack(*demonstration);
        demonstration.reset();
    }
    return Navigation::to().levelSelect();
}

int lossesInARow(int level)
{
    const auto found = losses().find(level);
    return found == losses().end() ? 0 : found->second;
}

void countResult(int level, bool won)
{
    losses()[level] = won ? 0 : lossesInARow(level) + 1;
}

}  // namespace demonstration
