#include "screens/PauseLayer.h"

#include <vector>

#include "Base/ORVAudioManager.h"
#include "Data/ORVUtility.h"
#include "Promotion/ORVBridge.h"
#include "Promotion/ORVIconList.h"
#include "engine/director/Director.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "gameplay/scene/BoardScreens.h"
#include "screens/ControlsLayer.h"
#include "screens/GameSceneLink.h"
#include "screens/Navigation.h"
#include "screens/ScreenKit.h"
#include "screens/SettingsLayer.h"

namespace {

// Panel picture at the back, then the button column, then the switches and the gear, with the
// focus ring over them all.
constexpr int kPanelZOrder = 1;
constexpr int kColumnZOrder = 2;
constexpr int kSwitchesZOrder = 10;
constexpr int kFocusZOrder = 20;

orvgames::ORVAudioManager& switchboard()
{
    return *orvgames::ORVAudioManager::getInstance();
}

}  // namespace

PauseLayer* PauseLayer::create()
{
    return engine::createWithInit<PauseLayer>();
}

bool PauseLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 panelPosition{origin.x + size.width / 2, origin.y + size.height / 2};

    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameNameOrEmpty("gamepaused.png");
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    panel->setPosition(panelPosition);
    addChild(panel, kPanelZOrder);

    _focus = engine::FocusRing::create();
    addChild(_focus, kFocusZOrder);
    addColumn(origin, size);
    addSwitches(panelPosition);
    addSettingsButton(panel);
    addControlsButton(panel);
    _focus->focus(_focus->getItems().front().get());
    setTouchEnabled(true);
    setCoversPointer(true);
    setKeypadEnabled(true);

    if (orvgames::ORVUtility::randomNumber(1, 100) > 80 && gamescene::unlockedLevel() > 5) {
        orvgames::ORVBridge::showOfferWall(this, orvgames::kORVInterstitialMoveStyleRandom, 0, 5, 0.5f, 0.5f);
    }
    orvgames::ORVIconList::showORVIconList(this, origin + engine::Vec2{10, 10}, orvgames::kORVIconListMoveStyleFromLeft,
                                           0.5f, 0, 3.0f, {114, 114});
    return true;
}

void PauseLayer::addSettingsButton(const engine::Node* panel)
{
    // In the panel's top right corner, clear of the title and the button column.
    const engine::Size size = panel->getContentSize();
    engine::MenuItem* gear = screenkit::frameButton("settingsbtn1.png", "settingsbtn2.png",
                                                    [this](engine::Ref* sender) { menuSettingsCallback(sender); });
    // The panel is anchored at its middle, so half its size leads from its position to the corner,
    // and 45 units come back in on each axis. A panel of 600 by 400 would put the gear at +255,
    // +155 from its centre.
    gear->setPosition(panel->getPosition() + engine::Vec2{size.width / 2 - 45, size.height / 2 - 45});
    engine::Menu* menu = engine::Menu::create(gear);
    // With the menu at the origin, the gear's position is read in this layer's coordinates, the
    // same ones the panel's position is in.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kSwitchesZOrder);
    _focus->addItem(gear);
}

void PauseLayer::addControlsButton(const engine::Node* panel)
{
    // Under the panel, clear of its column and switches.
    const engine::Size size = panel->getContentSize();
    engine::MenuItem* button =
        screenkit::textButton("Controls", [this](engine::Ref* sender) { menuControlsCallback(sender); });
    button->setPosition(panel->getPosition() -
                        engine::Vec2{0, size.height / 2 + button->getContentSize().height / 2 + 12});
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, kSwitchesZOrder);
    _focus->addItem(button);
}

void PauseLayer::menuControlsCallback(engine::Ref*)
{
    screenkit::playClick();
    addChild(ControlsLayer::create(), ControlsLayer::kZOrder);
}

void PauseLayer::menuSettingsCallback(engine::Ref*)
{
    screenkit::playClick();
    // The settings panel becomes a child of this layer, so it goes away with the pause panel if
    // that is removed first.
    addChild(SettingsLayer::create(), SettingsLayer::kZOrder);
}

void PauseLayer::addSwitches(const engine::Vec2& panelPosition)
{
    // Each switch starts from the audio manager's present mute state, so it shows the right side
    // even when the sound was muted on another screen.
    engine::MenuItemToggle* sound = screenkit::soundSwitch(
        "pausesoundon1.png", "pausesoundon2.png", "pausesoundoff1.png", "pausesoundoff2.png",
        switchboard().isSoundMuted(), [this](engine::Ref* sender) { menuSoundCallBack(sender); });
    engine::MenuItemToggle* music = screenkit::soundSwitch(
        "pausemusicon1.png", "pausemusicon2.png", "pausemusicoff1.png", "pausemusicoff2.png",
        switchboard().isBGSoundMuted(), [this](engine::Ref* sender) { menuBGSoundCallBack(sender); });
    engine::Menu* switches = engine::Menu::create(sound, music);
    // The wide gap leaves room for the button column, which stands between the two switches at
    // nearly the same height.
    switches->alignItemsHorizontallyWithPadding(290);
    switches->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    switches->setPosition(panelPosition - engine::Vec2{11, 50});
    addChild(switches, kSwitchesZOrder);
    _focus->addItem(sound);
    _focus->addItem(music);
}

void PauseLayer::addColumn(const engine::Vec2& origin, const engine::Size& size)
{
    const std::vector<engine::MenuItem*> buttons = {
        screenkit::frameButton("resume1.png", "resume2.png",
                               [this](engine::Ref* sender) { menuResumeCallback(sender); }),
        screenkit::frameButton("restart1.png", "restart2.png",
                               [this](engine::Ref* sender) { menuReplayCallback(sender); }),
        // Its picture shows where it goes: the themes, not the main menu's home.
        screenkit::frameButton("pausethemesbtn1.png", "pausethemesbtn2.png",
                               [this](engine::Ref* sender) { menuMenuCallback(sender); }),
        screenkit::frameButton("shopbtn1.png", "shopbtn2.png",
                               [this](engine::Ref* sender) { menuMoreCallback(sender); })};
    buttons[0]->setName(BoardScreens::kResumeButtonName);
    buttons[3]->setName(BoardScreens::kShopButtonName);
    engine::Menu* column = engine::Menu::createWithArray(buttons);
    for (engine::MenuItem* button : buttons) {
        _focus->addItem(button);
    }
    column->alignItemsVerticallyWithPadding(2);
    column->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    column->setPosition(origin.x + size.width / 2, origin.y + size.height / 2 - 57);
    addChild(column, kColumnZOrder);
}

void PauseLayer::onEnter()
{
    Layer::onEnter();
    orvgames::ORVBridge::showBanner();
}

bool PauseLayer::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

bool PauseLayer::resumesTheGame(engine::EventKeyboard::KeyCode key)
{
    using Key = engine::EventKeyboard::KeyCode;
    return key == Key::KEY_BACK || key == Key::KEY_P;
}

void PauseLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event)
{
    // The event is stopped only when the ring made use of the key; anything else remains available
    // to other listeners. The event may be null, as it is in the call menuResumeCallback() makes
    // to the game.
    if (!resumesTheGame(key) && _focus->handleKeyPressed(key) && event) {
        event->stopPropagation();
    }
}

void PauseLayer::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event)
{
    if (!resumesTheGame(key) && _focus->handleKeyReleased(key) && event) {
        event->stopPropagation();
    }
}

void PauseLayer::menuResumeCallback(engine::Ref*)
{
    screenkit::playClick();
    // Resumes by handing the game layer a released back key, so the button and the key take one
    // path. Without a parent that is a layer, only the click is heard.
    if (auto* game = dynamic_cast<engine::Layer*>(getParent())) {
        game->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);
    }
}

void PauseLayer::menuReplayCallback(engine::Ref*)
{
    screenkit::playClick();
    gamescene::replayLevel();
    // Removing this panel may drop its last reference before the callback returns.
    engine::RefPtr<PauseLayer> keep = this;
    if (engine::Node* parent = getParent()) {
        // The shade is a sibling of this panel, not a child, so removing the panel alone would
        // leave it lying over the board.
        parent->removeChildByTag(kPauseShadeTag, true);
        parent->removeChild(this, true);
    }
}

void PauseLayer::menuMenuCallback(engine::Ref*)
{
    screenkit::playClick();
    screenkit::fadeTo(Navigation::to().themeSelect(), kMenuFadeSeconds);
}

void PauseLayer::menuMoreCallback(engine::Ref*)
{
    screenkit::playClick();
    // The parent is passed on and this panel is not removed, so the pause is still there beneath
    // the shop.
    gamescene::openShopAbovePause(getParent());
}

void PauseLayer::menuSoundCallBack(engine::Ref*)
{
    screenkit::flipSound();
}

void PauseLayer::menuBGSoundCallBack(engine::Ref*)
{
    screenkit::flipMusic(kMusic);
}
