#include "screens/NextLevelLayer.h"

#include <string>
#include <utility>
#include <vector>

#include "Base/ORVAudioManager.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "Data/ORVUtility.h"
#include "Promotion/ORVBridge.h"
#include "Promotion/ORVIconList.h"
#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "gameplay/GameShape.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/replays/ReplayDeck.h"
#include "screens/DailyChallenge.h"
#include "screens/Decorations.h"
#include "screens/Demonstration.h"
#include "screens/GameSceneLink.h"
#include "screens/LevelRecords.h"
#include "screens/MainMenuBackground.h"
#include "screens/Navigation.h"
#include "screens/ScreenKit.h"
#include "screens/ThemeGate.h"

namespace {

constexpr int kBackgroundZOrder = -1;
constexpr int kEffectZOrder = 303;
constexpr int kHeadlineZOrder = 2;
constexpr int kButtonsZOrder = 301;
constexpr float kButtonPadding = 9.0f;
constexpr int kScoresZOrder = 3;
constexpr float kScoresApart = 168.0f;
constexpr float kScoresDrop = -45.0f;
constexpr float kScoreTextSize = 26.0f;

orvgames::ORVUserDefaultManager& settings()
{
    return *orvgames::ORVUserDefaultManager::getInstance();
}
int currentLevel()
{
    return orvgames::ORVIAPHelper::getInstance()->currentLevel;
}

}  // namespace

engine::Scene* NextLevelLayer::scene(bool win)
{
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new NextLevelLayer();
    // Must be set before init(), which picks the headline and the third button by it and decides
    // which level the score belongs to.
    layer->_isWin = win;
    if (layer->init()) {
        layer->autorelease();
        scene->addChild(layer);
    } else {
        // A layer that failed to initialise was never handed to the autorelease pool, so it is
        // deleted directly. The caller still gets a scene, only an empty one.
        delete layer;
    }
    return scene;
}

bool NextLevelLayer::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    // The sheets it draws from, whether or not the main menu ran before (a game started at a level).
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("welcomelayer.plist");
    frames->addSpriteFramesWithFile("pausebg.plist");
    // The main menu's scenery without its door: the front picture is see-through where the door
    // and sky stood, so the sky goes behind it, and the two continue past the design area as one
    // picture (each mirrored on its own would stand the front's grass upside down in the sky).
    addChild(MainMenuBackground::create(_visibleCenter, false), kBackgroundZOrder);

    engine::Node* effect = decorations::createAmbientEffect(0);
    effect->setAnchorPoint(engine::Vec2::ZERO);
    effect->setPosition(engine::Vec2::ZERO);
    addChild(effect, kEffectZOrder);

    engine::Sprite* headline = engine::Sprite::createWithSpriteFrameNameOrEmpty(_isWin ? "gamewin.png" : "oops.png");
    headline->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    headline->setPosition(_visibleCenter);
    addChild(headline, kHeadlineZOrder);

    const LevelManager* level = LevelManager::existingLevelManager();
    const Replay* game = ReplayDeck::instance().lastGame();
    const bool dailyGame = level && !level->dailyDate.empty();
    if (game && !dailyGame) {
        demonstration::countResult(game->level, _isWin);
    }
    addButtons();
    addWatchButtons(game, !dailyGame && game && !_isWin &&
                              demonstration::lossesInARow(game->level) >= demonstration::kLossesBeforeExpert);
    if (dailyGame) {
        finishDailyGame(level->dailyDate, level->warned);
        addScores(settings().getCurrentScore(false), daily::bestScore(level->dailyDate));
        setKeypadEnabled(true);
        return true;
    }
    engine::log("ORVIAP->currentLevel: %d", currentLevel());
    engine::log("ORVSO->getThemeUnlocked: %d", settings().getThemeUnlocked(false));
    unlockNextTheme();
    engine::log("ORVSO->getThemeUnlocked: %d", settings().getThemeUnlocked(false));

    if (gamescene::unlockedLevel() > 5 && orvgames::ORVUtility::randomNumber(1, 100) > 80) {
        orvgames::ORVBridge::showOfferWall(this, orvgames::kORVInterstitialMoveStyleRandom, 0, 5, 0.5f, 0.5f);
    }
    addScores(settings().getCurrentScore(false), keepBestScore());
    orvgames::ORVIconList::showORVIconList(this, _visibleOrigin + engine::Vec2{10, 10},
                                           orvgames::kORVIconListMoveStyleFromLeft, 0.5f, 0, 3.0f, {114, 114});
    setKeypadEnabled(true);
    return true;
}

void NextLevelLayer::addButtons()
{
    engine::MenuItem* menuButton = screenkit::frameButton("pausemenubtn1.png", "pausemenubtn2.png",
                                                          [this](engine::Ref* sender) { menuMenuCallback(sender); });
    engine::MenuItem* nextButton =
        _isWin ? screenkit::frameButton("gamewinnext1.png", "gamewinnext2.png",
                                        [this](engine::Ref* sender) { menuNextCallback(sender); })
               : screenkit::frameButton("replay.png", "replay2.png",
                                        [this](engine::Ref* sender) { menuNextCallback(sender); });
    // More games comes and goes with the promotion service's answers; the column closes up.
    engine::MenuItem* moreButton = screenkit::moreGamesButton(
        "pausemorebtn1.png", "pausemorebtn2.png", [this](engine::Ref* sender) { menuMoreCallback(sender); },
        [this] { _buttonColumn->alignItemsVerticallyWithPadding(kButtonPadding); });
    const std::vector<engine::MenuItem*> buttons = {menuButton, moreButton, nextButton};
    engine::Menu* menu = engine::Menu::createWithArray(buttons);
    _buttonColumn = menu;
    menu->alignItemsVerticallyWithPadding(kButtonPadding);
    menu->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    menu->setPosition(_visibleOrigin.x + _visibleSize.width / 2, _visibleOrigin.y + _visibleSize.height / 2 - 50);
    addChild(menu, kButtonsZOrder);
    _focus = engine::FocusRing::create();
    _focus->setItems(buttons);
    _focus->focus(nextButton);
    addChild(_focus, kButtonsZOrder + 1);
}

void NextLevelLayer::addWatchButtons(const Replay* game, bool offerExpert)
{
    if (!game) {
        return;
    }
    const Replay shown = *game;
    _watchButton = screenkit::textButton(demonstration::kWatchText, [shown](engine::Ref*) {
        screenkit::playClick();
        demonstration::watch(shown);
    });
    engine::Menu* menu = engine::Menu::create(_watchButton);
    std::vector<engine::MenuItem*> items = {_watchButton};
    if (offerExpert) {
        _watchExpertButton = screenkit::textButton(demonstration::kWatchExpertText, [shown](engine::Ref*) {
            screenkit::playClick();
            demonstration::watchExpert(shown);
        });
        menu->addChild(_watchExpertButton);
        items.push_back(_watchExpertButton);
    }
    menu->alignItemsHorizontallyWithPadding(30);
    menu->setPosition(_visibleOrigin.x + _visibleSize.width / 2, _visibleOrigin.y + _visibleSize.height / 2 - 255);
    addChild(menu, kButtonsZOrder);
    for (engine::MenuItem* item : items) {
        _focus->addItem(item);
    }
}

void NextLevelLayer::unlockNextTheme()
{
    // The theme of the level to be played next: after a win, the one after this level.
    const int theme = shape::themeOfLevel(currentLevel());
    if (settings().getThemeUnlocked(false) < theme) {
        settings().setThemeUnlocked(theme);
    }
}

int NextLevelLayer::_lastScoredLevel = 0;

int NextLevelLayer::keepBestScore()
{
    int played = currentLevel();
    if (_isWin) {
        played = played == 1 ? shape::kLevelCount : played - 1;
    }
    const std::string key = "lvlbs" + std::to_string(played);
    const int score = settings().getCurrentScore(false);
    const int best = settings().getIntegerForKey(key.c_str(), 0);
    if (best < score) {
        settings().setIntegerForKey(key.c_str(), score);
        _lastScoredLevel = played;
        orvgames::ORVBridge::submitScore(score);
        return score;
    }
    return best;
}

void NextLevelLayer::addScores(int score, int best)
{
    // Either side of the button column, inside the headline's panel.
    const auto add = [this](const std::string& text, float dx) {
        engine::Label* label = screenkit::dialogLabel(text, kScoreTextSize);
        label->setAlignment(engine::TextHAlignment::CENTER);
        label->setPosition(_visibleCenter + engine::Vec2{dx, kScoresDrop});
        addChild(label, kScoresZOrder);
        return label;
    };
    _scoreLabel = add("Score\n" + std::to_string(score), -kScoresApart);
    _bestLabel = add("Best\n" + std::to_string(best), kScoresApart);
}

void NextLevelLayer::finishDailyGame(const std::string& date, bool warned)
{
    _dailyDate = date;
    const int score = settings().getCurrentScore(false);
    daily::keepScore(date, score);
    _shareLine = daily::shareLine(date, score, daily::starsFor(_isWin, warned));
    const bool copied = orvgames::ORVBridge::copyText(_shareLine);
    engine::log("daily %s: %s%s", date.c_str(), _shareLine.c_str(), copied ? " (copied)" : "");
    // Under the headline's panel, above the Watch buttons.
    engine::Label* line = screenkit::dialogLabel(copied ? _shareLine + "  (copied)" : _shareLine, 24);
    line->setPosition(_visibleCenter + engine::Vec2{0, -212});
    addChild(line, kButtonsZOrder);
}

void NextLevelLayer::onEnter()
{
    ORVBaseLayer::onEnter();
    orvgames::ORVBridge::showBanner();
    orvgames::ORVAudioManager::getInstance()->playSound(_isWin ? "sound/win.mp3" : "sound/lose.mp3");
}

void NextLevelLayer::menuNextCallback(engine::Ref*)
{
    orvgames::ORVBridge::hideBanner();
    if (_dailyDate.empty()) {
        // The next level may open a theme whose pictures are still on their way.
        themegate::whenLevelReady(currentLevel(),
                                  [] { screenkit::fadeTo(Navigation::to().board(), kGameFadeSeconds); });
    } else if (_isWin) {
        menuMenuCallback(nullptr);
    } else {
        daily::start();
    }
}

void NextLevelLayer::menuMenuCallback(engine::Ref*)
{
    setKeypadEnabled(false);
    screenkit::fadeTo(Navigation::to().mainMenu(), kMenuFadeSeconds);
}

void NextLevelLayer::menuMoreCallback(engine::Ref*)
{
    orvgames::ORVBridge::showMore();
}

void NextLevelLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    screenkit::logKeyPressed(key);
    _focus->handleKeyPressed(key);
}

// Back and Menu act on release and are handled before the focus ring, which gets the release of
// the other keys only.
void NextLevelLayer::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    screenkit::logKeyReleased(key);
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
        menuMenuCallback(nullptr);
    } else if (key == engine::EventKeyboard::KeyCode::KEY_MENU) {
        orvgames::ORVBridge::showOfferWall(this, orvgames::kORVInterstitialMoveStyleScale, 0, 10, 0.5f, 0);
    } else {
        _focus->handleKeyReleased(key);
    }
}
