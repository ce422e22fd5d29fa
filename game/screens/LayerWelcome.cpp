#include "screens/LayerWelcome.h"

#include <utility>

#include "Base/ORVAudioManager.h"
#include "Data/ORVUserDefaultManager.h"
#include "Http/ORVHttpManager.h"
#include "Promotion/ORVBridge.h"
#include "Promotion/ORVIconList.h"
#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "screens/DailyChallenge.h"
#include "screens/Decorations.h"
#include "screens/MainMenuBackground.h"
#include "screens/Navigation.h"
#include "screens/QuitBox.h"
#include "screens/ScreenKit.h"
#include "screens/SettingsLayer.h"
#include "screens/ShopLayer.h"
#include "screens/StoreNotice.h"

namespace {

constexpr int kBackgroundZOrder = -1;
constexpr int kMainMenuZOrder = 2;
constexpr int kCornerMenuZOrder = 12;
constexpr int kEffectZOrder = 303;
constexpr int kParticlesZOrder = 1;
constexpr int kNoticeZOrder = 580;

std::string& hostNotice()
{
    static std::string notice;
    return notice;
}

orvgames::ORVAudioManager& switchboard()
{
    return *orvgames::ORVAudioManager::getInstance();
}

}  // namespace

engine::Scene* LayerWelcome::scene()
{
    engine::Scene* scene = engine::Scene::create();
    engine::log("LayerWelcome scene = %p", static_cast<void*>(scene));
    // A layer that fails to build is logged and left out, so the caller gets an empty scene here
    // rather than null.
    if (LayerWelcome* layer = create()) {
        scene->addChild(layer);
    } else {
        engine::log("OH NOOOOOOOOOOOOOOOOOOOOOOOOOOOO");
    }
    return scene;
}

void LayerWelcome::setNotice(std::string text)
{
    hostNotice() = std::move(text);
}

LayerWelcome* LayerWelcome::create()
{
    return engine::createWithInit<LayerWelcome>();
}

bool LayerWelcome::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("welcomelayer.plist");
    addBackground();

    engine::Node* effect = decorations::createAmbientEffect(0);
    effect->setAnchorPoint(engine::Vec2::ZERO);
    effect->setPosition(engine::Vec2::ZERO);
    addChild(effect, kEffectZOrder);

    _focus = engine::FocusRing::create();
    addChild(_focus, kFocusZOrder);
    addButtons();
    _focus->focus(_focus->getItems().front().get());
    addNotice();
    setKeypadEnabled(true);
    startPromotions();
    orvgames::ORVIconList::showORVIconList(this, _visibleOrigin + engine::Vec2{10, 10},
                                           orvgames::kORVIconListMoveStyleFromRight, 0.5f, 0.5f, 3.0f, {80, 80});

    engine::Node* particles = decorations::createParticles("par/effect_1.plist");
    particles->setPosition(60, 800);
    addChild(particles, kParticlesZOrder);
    StoreNoticeBox::showIfNeeded(this);
    orvgames::ORVHttpManager::getInstance()->watchMainMenu(this);
    return true;
}

void LayerWelcome::addBackground()
{
    addChild(MainMenuBackground::create(_visibleCenter), kBackgroundZOrder);
}

void LayerWelcome::addButtons()
{
    const engine::Vec2 c = _visibleCenter;
    using std::placeholders::_1;
    addSingleButton(
        screenkit::frameButton("playbtn1.png", "playbtn2.png", std::bind(&LayerWelcome::menuPlayCallback, this, _1)),
        c + engine::Vec2{15, -65}, kMainMenuZOrder);
    addSingleButton(screenkit::moreGamesButton("moregamesbtn1.png", "moregamesbtn2.png",
                                               std::bind(&LayerWelcome::menuMoreCallback, this, _1)),
                    c + engine::Vec2{153, 10}, kMainMenuZOrder);
    addSingleButton(screenkit::frameButton("buttonshop.png", "buttonshoppressed.png",
                                           std::bind(&LayerWelcome::menuShopCallback, this, _1)),
                    c + engine::Vec2{205, -150}, kMainMenuZOrder);
    addSingleButton(screenkit::textButton(kDailyText,
                                          [](engine::Ref*) {
                                              screenkit::playClick();
                                              daily::start();
                                          }),
                    c + kDailyOffset, kMainMenuZOrder);
    addSingleButton(
        screenkit::soundSwitch("musicsnd1.png", "musicsnd1_pressed.png", "musicsnd2.png", "musicsnd2_pressed.png",
                               switchboard().isBGSoundMuted(), std::bind(&LayerWelcome::menuBGSoundCallBack, this, _1)),
        c + engine::Vec2{-133, 10}, kMainMenuZOrder);
    // The off picture's roles are swapped in the sheet: "_pressed" is the one normally shown.
    addSingleButton(
        screenkit::soundSwitch("sndsndbtn1.png", "sndsndbtn1_pressed.png", "sndsndbtn2_pressed.png", "sndsndbtn2.png",
                               switchboard().isSoundMuted(), std::bind(&LayerWelcome::menuSoundCallBack, this, _1)),
        c + engine::Vec2{-175, -150}, kMainMenuZOrder);

    addSingleButton(engine::MenuItemSprite::create(engine::Sprite::createOrEmpty("fb_invite.png"), nullptr,
                                                   std::bind(&LayerWelcome::menuInviteCallback, this, _1)),
                    {c.x - 440, 275}, kCornerMenuZOrder);
    engine::Sprite* signInPressed = engine::Sprite::createWithSpriteFrameNameOrEmpty("gglsignin.png");
    signInPressed->setColor({200, 200, 200});
    addSingleButton(
        engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameNameOrEmpty("gglsignin.png"), signInPressed,
                                       std::bind(&LayerWelcome::menuGoogleSignInCallback, this, _1)),
        {c.x + 470, 275}, kCornerMenuZOrder);
    addSingleButton(screenkit::frameButton("settingsbtn1.png", "settingsbtn2.png",
                                           std::bind(&LayerWelcome::menuSettingsCallback, this, _1)),
                    {c.x + 470, 190}, kCornerMenuZOrder);
}

void LayerWelcome::addNotice()
{
    const std::string& text = hostNotice();
    if (text.empty()) {
        return;
    }
    engine::Label* label = screenkit::dialogLabel(text, 24);
    label->setTextColor({255, 255, 255, 255});
    const engine::Size textSize = label->getContentSize();
    engine::LayerColor* band = engine::LayerColor::create({20, 20, 30, 190}, textSize.width + 40, textSize.height + 16);
    label->setPosition(band->getContentSize().width / 2, band->getContentSize().height / 2);
    band->addChild(label);
    band->setPosition(_visibleCenter.x - band->getContentSize().width / 2, _visibleOrigin.y + 12);
    band->setName("notice");
    addChild(band, kNoticeZOrder);
}

void LayerWelcome::menuSettingsCallback(engine::Ref*)
{
    screenkit::playClick();
    addChild(SettingsLayer::create(), SettingsLayer::kZOrder);
}

void LayerWelcome::addSingleButton(engine::MenuItem* item, const engine::Vec2& position, int zOrder)
{
    // A null item is dropped before it can reach the ring or a menu, so one missing button leaves
    // the rest working.
    if (!item) {
        return;
    }
    item->setPosition(position);
    _focus->addItem(item);
    engine::Menu* menu = engine::Menu::create(item);
    // With the menu at the origin, the position given to the item is also its position in this
    // layer.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu, zOrder);
}

void LayerWelcome::startPromotions()
{
    orvgames::ORVBridge::startBanner();
    orvgames::ORVBridge::resetBannerPosition(2);
    // The remainder is 4 for counts 4, 9, 14 and so on, so one count in five takes the offer wall
    // and the others get the popup box and the version check.
    if (orvgames::ORVUserDefaultManager::getInstance()->getAppOpengedTimes(false) % 5 == 4) {
        orvgames::ORVBridge::showOfferWallOnlyOnce(this, 1.5f, orvgames::kORVInterstitialMoveStyleRandom, 0, 10, 0.5f);
        orvgames::ORVBridge::hideBanner();
    } else {
        orvgames::ORVBridge::showPopupBox(this, orvgames::kPopupBoxButtonStyleOkNo, {400, 300}, 0.5f, 3);
        orvgames::ORVBridge::checkNewVersion(this, {400, 300}, 0.5f);
    }
}

void LayerWelcome::onEnter()
{
    ORVBaseLayer::onEnter();
    // Runs on each entry, not just after init, so the menu track is requested again when the
    // screen is re-entered. The check keeps a muted player from hearing it.
    if (!switchboard().isBGSoundMuted()) {
        switchboard().enableBGSound(kMusic);
    }
    orvgames::ORVBridge::showBanner();
}

void LayerWelcome::menuPlayCallback(engine::Ref*)
{
    screenkit::playClick();
    screenkit::fadeTo(Navigation::to().themeSelect(), kPlayFadeSeconds);
}

void LayerWelcome::menuShopCallback(engine::Ref*)
{
    screenkit::playClick();
    if (ShopLayer* shop = ShopLayer::create()) {
        addChild(shop, kShopZOrder);
    }
}

void LayerWelcome::menuMoreCallback(engine::Ref*)
{
    screenkit::playClick();
    orvgames::ORVBridge::showMore();
}

void LayerWelcome::menuSoundCallBack(engine::Ref*)
{
    screenkit::flipSound();
}

void LayerWelcome::menuBGSoundCallBack(engine::Ref*)
{
    // Passes the same track that onEnter uses, so the switch and the screen agree on the music.
    screenkit::flipMusic(kMusic);
}

void LayerWelcome::menuGoogleSignInCallback(engine::Ref*)
{
    orvgames::ORVBridge::showAllLeaderboard();
}

void LayerWelcome::menuInviteCallback(engine::Ref*)
{
    orvgames::ORVBridge::showFacebookAppInvite();
}

void LayerWelcome::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    screenkit::logKeyPressed(key);
    _focus->handleKeyPressed(key);
}

void LayerWelcome::onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event*)
{
    screenkit::logKeyReleased(key);
    // Back and Menu are handled here on release and do not reach the ring's release handler; other
    // keys go on to it.
    if (key == engine::EventKeyboard::KeyCode::KEY_BACK) {
        // Asks first: on a desktop Escape is pressed far more lightly than a phone's back key.
        if (QuitBox* box = QuitBox::create()) {
            addChild(box, kQuitBoxZOrder);
        }
    } else if (key == engine::EventKeyboard::KeyCode::KEY_MENU) {
        orvgames::ORVBridge::showOfferWall(this, orvgames::kORVInterstitialMoveStyleScale, 0, 10, 0.5f, 0);
    } else {
        _focus->handleKeyReleased(key);
    }
}
