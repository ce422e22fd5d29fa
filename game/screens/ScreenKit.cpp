#include "screens/ScreenKit.h"

#include <algorithm>

#include "Base/ORVAudioManager.h"
#include "Promotion/ORVBridge.h"
#include "Server/ProtoLayer.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/TransitionScene.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/MenuItemToggle.h"

namespace screenkit {

namespace {
constexpr int kDialogShadeZOrder = -1;
constexpr int kDialogPanelZOrder = 1;
// Room left and right of a text button's word.
constexpr float kTextButtonMargin = 18.0f;
}  // namespace

engine::MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed,
                                    engine::MenuItem::Callback callback)
{
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameNameOrEmpty(normal),
                                          engine::Sprite::createWithSpriteFrameNameOrEmpty(pressed),
                                          std::move(callback));
}

// The two items get no callback, since the toggle's own one answers the tap. Index 0 is whatever
// state the switch was built in, off when muted and on otherwise, so the selected index alone does
// not tell whether sound is on.
engine::MenuItemToggle* soundSwitch(const char* on, const char* onPressed, const char* off, const char* offPressed,
                                    bool muted, engine::MenuItem::Callback callback)
{
    engine::MenuItem* onItem = frameButton(on, onPressed, nullptr);
    engine::MenuItem* offItem = frameButton(off, offPressed, nullptr);
    return muted ? engine::MenuItemToggle::createWithCallback(std::move(callback), offItem, onItem)
                 : engine::MenuItemToggle::createWithCallback(std::move(callback), onItem, offItem);
}

namespace {
bool moreGames = true;
}  // namespace

void setMoreGamesOffered(bool offered)
{
    moreGames = offered;
}

bool moreGamesOffered()
{
    return moreGames && orvgames::ORVBridge::canShowMore();
}

namespace {

// Rides on a More games button and shows or hides it as the promotion service's answers come.
class MoreGamesOfferWatch : public engine::Node {
public:
    bool init(std::function<void()> changed)
    {
        _changed = std::move(changed);
        return Node::init();
    }

    void onEnter() override
    {
        Node::onEnter();
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref*) { follow(); }, orvgames::ProtoLayer::kConfigAdoptedNotification);
    }
    void onExit() override
    {
        engine::NotificationCenter::getInstance()->removeAllObservers(this);
        Node::onExit();
    }

private:
    void follow()
    {
        engine::Node* button = getParent();
        const bool offered = moreGamesOffered();
        if (button && button->isVisible() != offered) {
            button->setVisible(offered);
            if (_changed) {
                _changed();
            }
        }
    }

    std::function<void()> _changed;
};

}  // namespace

engine::MenuItemSprite* moreGamesButton(const std::string& normal, const std::string& pressed,
                                        engine::MenuItem::Callback callback, std::function<void()> changed)
{
    engine::MenuItemSprite* button = frameButton(normal, pressed, std::move(callback));
    button->setVisible(moreGamesOffered());
    button->addChild(engine::createWithInit<MoreGamesOfferWatch>(std::move(changed)));
    return button;
}

engine::Node* runningScreen()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene) || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front().get();
}

void fadeTo(engine::Scene* scene, float seconds)
{
    if (!scene) {
        return;
    }
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, scene));
}

engine::Scene* sceneWith(engine::Node* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer) {
        scene->addChild(layer);
    }
    return scene;
}

engine::Label* dialogLabel(const std::string& text, float fontSize, const char* font)
{
    engine::Label* label = engine::Label::createWithTTF(text, font, fontSize);
    label->setTextColor({40, 30, 20, 255});
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return label;
}

engine::Node* dialogPanel(const engine::Size& size)
{
    // A plain node stands in for a missing picture, so callers can still size, anchor and place
    // the panel.
    engine::Node* panel = engine::Scale9Sprite::create("orvPopupBoxBackground.png");
    if (!panel) {
        panel = engine::Node::create();
    }
    panel->setContentSize(size);
    panel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    return panel;
}

void addDialogFrame(engine::Node* layer, const engine::Vec2& centre, const DialogFrame& frame)
{
    layer->addChild(engine::LayerColor::create({0, 0, 0, frame.shade}), kDialogShadeZOrder);
    engine::Node* panel = dialogPanel(frame.size);
    panel->setPosition(centre);
    layer->addChild(panel, kDialogPanelZOrder);
    engine::Label* title = dialogLabel(frame.title, frame.titleSize);
    // Measured up from the panel's middle: a panel 560 high with a drop of 55 puts the title 560 /
    // 2 - 55 = 225 above the centre.
    title->setPosition(centre + engine::Vec2{0, frame.size.height / 2 - frame.titleDrop});
    layer->addChild(title, kDialogContentZOrder);
}

engine::MenuItemSprite* textButton(const std::string& text, engine::MenuItem::Callback callback)
{
    engine::Sprite* pressed = engine::Sprite::createOrEmpty("orvPopupboxButton.png");
    pressed->setColor({200, 200, 200});
    engine::MenuItemSprite* button = engine::MenuItemSprite::create(
        engine::Sprite::createOrEmpty("orvPopupboxButton.png"), pressed, std::move(callback));
    engine::Label* label = dialogLabel(text, 24);
    // A longer word widens the picture rather than spilling past it.
    const engine::Size picture = button->getContentSize();
    const float width = std::max(picture.width, label->getContentSize().width + 2 * kTextButtonMargin);
    if (width > picture.width) {
        for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
            image->setScaleX(width / picture.width);
        }
        button->setContentSize({width, picture.height});
    }
    label->setPosition(width / 2, picture.height / 2);
    button->addChild(label, 1);
    return button;
}

bool showNote(const std::string& text)
{
    engine::Node* screen = runningScreen();
    if (!screen) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    engine::Label* label = dialogLabel(text, 26);
    label->setTextColor({255, 255, 255, 255});
    const engine::Size textSize = label->getContentSize();
    engine::LayerColor* note = engine::LayerColor::create({20, 20, 30, 210}, textSize.width + 48, textSize.height + 24);
    note->setCascadeOpacityEnabled(true);
    label->setPosition(note->getContentSize().width / 2, note->getContentSize().height / 2);
    note->addChild(label);
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    note->setPosition(origin.x + (visible.width - note->getContentSize().width) / 2, origin.y + 70);
    note->setName("note");
    screen->addChild(note, kNoteZOrder);
    note->runAction(engine::Sequence::create(engine::DelayTime::create(1.6f), engine::FadeOut::create(0.4f),
                                             engine::RemoveSelf::create()));
    return true;
}

void playClick()
{
    orvgames::ORVAudioManager::getInstance()->playSound(kClickSound);
}

void flipSound()
{
    orvgames::ORVAudioManager* audio = orvgames::ORVAudioManager::getInstance();
    // The manager's flag decides, not the switch's picture, so a switch agrees with it only if it
    // was built from the same flag.
    if (audio->isSoundMuted()) {
        audio->enableSound();
    } else {
        audio->disableSound();
    }
}

void flipMusic(const char* track)
{
    orvgames::ORVAudioManager* audio = orvgames::ORVAudioManager::getInstance();
    if (audio->isBGSoundMuted()) {
        audio->enableBGSound(track);
    } else {
        audio->disableBGSound();
    }
}

void logKeyPressed(engine::EventKeyboard::KeyCode key)
{
    engine::log("onKeyPressed! code=%d", static_cast<int>(key));
}

void logKeyReleased(engine::EventKeyboard::KeyCode key)
{
    engine::log("onKeyReleased! code=%d", static_cast<int>(key));
}

}  // namespace screenkit
