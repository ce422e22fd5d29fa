#include "Promotion/ORVPopupBox.h"

#include <algorithm>

#include "Data/ORVUserDefaultManager.h"
#include "Promotion/ORVBridge.h"
#include "engine/base/Log.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace orvgames {

namespace {

constexpr float kButtonY = 50.0f;
constexpr float kTitleFromTop = 25.0f;
constexpr float kButtonLabelSize = 24.0f;
const engine::Color4B kBlack{0, 0, 0, 255};

std::string setting(const char* key)
{
    return ORVUserDefaultManager::getInstance()->getStringForKey(key, "");
}

// A missing button picture still leaves a button to press: a box nobody can close would hold
// the screen below it for good.
engine::Node* buttonImage(const char* file)
{
    if (engine::Sprite* sprite = engine::Sprite::create(file ? file : "")) {
        return sprite;
    }
    engine::Node* blank = engine::Node::create();
    blank->setContentSize({100.0f, 50.0f});
    return blank;
}

}  // namespace

ORVPopupBox* ORVPopupBox::sInstance = nullptr;

ORVPopupBox* ORVPopupBox::create(PopupBoxButtonStyle style, const char* background)
{
    // The old box goes first, so it is closed even when the new one fails to initialise.
    destroyInstance();
    auto* box = engine::createWithInit<ORVPopupBox>();
    if (!box) {
        return nullptr;
    }
    box->_background = engine::Scale9Sprite::create(background ? background : kDefaultBackground);
    if (box->_background) {
        box->addChild(box->_background.get(), -1);
    }
    switch (style) {
        case kPopupBoxButtonStyleOk:
            box->addButton(kButtonPicture, kButtonPicture, "OK", kTagOk);
            break;
        case kPopupBoxButtonStyleOkNo:
            box->addButton(kButtonPicture, kButtonPicture, "OK", kTagOk);
            box->addButton(kButtonPicture, kButtonPicture, "NO", kTagNo);
            break;
        case kPopupBoxButtonStyleOkMoreNo:
            box->addButton(kButtonPicture, kButtonPicture, "OK", kTagOk);
            box->addButton(kButtonPicture, kButtonPicture, "More Apps", kTagMoreApps);
            box->addButton(kButtonPicture, kButtonPicture, "NO", kTagNo);
            break;
        case kPopupBoxButtonStyleUpdateNo:
            // The label reads OK, but the tag is kTagUpdate, so a press opens the stored update
            // address rather than the promoted application.
            box->addButton(kButtonPicture, kButtonPicture, "OK", kTagUpdate);
            box->addButton(kButtonPicture, kButtonPicture, "NO", kTagNo);
            break;
    }
    sInstance = box;
    return box;
}

ORVPopupBox* ORVPopupBox::getInstance()
{
    return sInstance;
}

void ORVPopupBox::destroyInstance()
{
    if (ORVPopupBox* box = sInstance) {
        sInstance = nullptr;
        box->close();
    }
}

ORVPopupBox::~ORVPopupBox()
{
    // Covers a box destroyed without close(), and leaves the pointer alone when a newer box
    // already holds it.
    if (sInstance == this) {
        sInstance = nullptr;
    }
}

bool ORVPopupBox::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint({0.5f, 0.5f});
    float side = std::min(_visibleSize.width, _visibleSize.height);
    setContentSize({0.6f * side, 0.5f * side});
    _menu = engine::Menu::create();
    _menu->setPosition(0.0f, 0.0f);
    addChild(_menu.get(), 1);
    setTouchEnabled(true);
    setCoversPointer(true);
    return true;
}

void ORVPopupBox::onEnter()
{
    ORVBaseLayer::onEnter();
    layOut();
}

void ORVPopupBox::layOut()
{
    const engine::Size& size = getContentSize();
    if (_background) {
        _background->setAnchorPoint({0.5f, 0.5f});
        _background->setPreferredSize(size);
        _background->setPosition(size.width / 2, size.height / 2);
    }

    // Equal gaps for any number of buttons: at width 384, two sit at x 128 and 256, three at 96,
    // 192 and 288. Buttons added after entering stay unplaced until the next onEnter().
    const auto& buttons = _menu->getChildren();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        float x = size.width * static_cast<float>(i + 1) / static_cast<float>(buttons.size() + 1);
        buttons[i]->setPosition(x, kButtonY);
    }

    // Labels made before entering are kept, even with empty text; the settings only fill the gaps.
    if (!_titleLabel) {
        std::string title = setting("orv-key-of-noti-title");
        setTitle(title.empty() ? "Notice" : title.c_str(), 30);
    }
    if (!_contentLabel) {
        setContentText(setting("orv-key-of-noti-desc").c_str(), 25, _marginX, _marginY);
    }
}

bool ORVPopupBox::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

void ORVPopupBox::setTitle(const char* text, int fontSize)
{
    if (_titleLabel) {
        _titleLabel->removeFromParent();
    }
    _titleLabel = engine::Label::createWithTTF(text ? text : "", kTitleFont, static_cast<float>(fontSize));
    _titleLabel->setTextColor(kBlack);
    const engine::Size& size = getContentSize();
    _titleLabel->setPosition(size.width / 2, size.height - kTitleFromTop);
    addChild(_titleLabel.get(), 2);
}

void ORVPopupBox::setContentText(const char* text, int fontSize, int marginX, int marginY)
{
    if (_contentLabel) {
        _contentLabel->removeFromParent();
    }
    _marginX = marginX;
    _marginY = marginY;
    const engine::Size& size = getContentSize();
    // marginX comes off both sides but marginY only once: a 384 by 320 box with margins 50 and 100
    // wraps its text in 284 by 220.
    engine::Size area{size.width - 2.0f * static_cast<float>(marginX), size.height - static_cast<float>(marginY)};
    _contentLabel = engine::Label::createWithTTF(text ? text : "", kContentFont, static_cast<float>(fontSize), area,
                                                 engine::TextHAlignment::LEFT);
    _contentLabel->setTextColor(kBlack);
    _contentLabel->setPosition(size.width / 2, size.height / 2);
    addChild(_contentLabel.get(), 2);
}

void ORVPopupBox::addButton(const char* normal, const char* selected, const char* label, int tag)
{
    // The callback keeps a bare pointer to the box, so a button must not be pressed after the box
    // is gone.
    auto* button = engine::MenuItemSprite::create(
        buttonImage(normal), buttonImage(selected), nullptr,
        [this](engine::Ref* sender) { buttonPressed(static_cast<engine::Node*>(sender)); });
    button->setTag(tag);
    auto* text = engine::Label::createWithTTF(label ? label : "", kTitleFont, kButtonLabelSize);
    text->setTextColor(kBlack);
    const engine::Size& size = button->getContentSize();
    text->setPosition(size.width / 2, size.height / 2);
    button->addChild(text, 1);
    _menu->addChild(button);
}

void ORVPopupBox::buttonPressed(engine::Node* button)
{
    // The handler may close the box itself, which could drop the last reference while this method
    // still needs its members.
    engine::RefPtr<ORVPopupBox> keepAlive(this);
    if (_clickHandler) {
        _clickHandler(button);
    } else {
        switch (button->getTag()) {
            case kTagOk:
                ORVBridge::openTarget(setting("orv-key-of-dest-packagename"));
                break;
            case kTagMoreApps:
                ORVBridge::showMore();
                break;
            case kTagUpdate:
                if (std::string url = setting("orv-app-current-version-url"); !url.empty()) {
                    ORVBridge::openTarget(url);
                }
                break;
            default:
                break;
        }
    }
    // Reached by every button, NO included, and with a custom handler too, so handlers need not
    // count or close.
    ORVBridge::increasePopupFrequency();
    close();
}

void ORVPopupBox::close()
{
    engine::RefPtr<ORVPopupBox> keepAlive(this);
    // A click handler may have created a new box by now; the check keeps sInstance pointing at
    // that one.
    if (sInstance == this) {
        sInstance = nullptr;
    }
    if (_backingLayer) {
        _backingLayer->removeFromParent();
        _backingLayer = nullptr;
    }
    removeFromParent();
}

}  // namespace orvgames
