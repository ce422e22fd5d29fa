#include "Promotion/ORVInterstitial.h"

#include <algorithm>

#include "Base/ORVMenu.h"
#include "Data/ORVUtility.h"
#include "Promotion/AfterDelay.h"
#include "Promotion/ORVBridge.h"
#include "Server/ProtoLayer.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

namespace orvgames {

namespace {

// The shade and the view are ordered within the parent, the view one above; the close button's
// order counts within the menu, where the picture has 0.
constexpr int kShadeZOrder = 1200;
constexpr int kViewZOrder = 1201;
constexpr int kCloseZOrder = 600;
constexpr std::uint8_t kShadeAlpha = 180;

// Entry texts may be null, and a std::string must not be built from a null pointer.
const char* textOf(const char* text)
{
    return text ? text : "";
}

}  // namespace

ORVInterstitial* ORVInterstitial::sInstance = nullptr;

// Turns the picture a quarter when its long side would lie across the area's short side, then
// takes the largest scale that fits. A picture of 800x480 in an area of 576x1024 is turned by -90
// and scaled by min(1024 / 800, 576 / 480) = 1.2, covering 576x960.
ORVInterstitial::Fit ORVInterstitial::fitPicture(const engine::Size& picture, const engine::Size& area)
{
    Fit fit;
    if (picture.width >= picture.height && area.width <= area.height) {
        fit.rotation = -90.0f;
    } else if (picture.width <= picture.height && area.width >= area.height) {
        fit.rotation = 90.0f;
    }
    // Leaves before the divisions below; the scale keeps its default.
    if (picture.width <= 0.0f || picture.height <= 0.0f) {
        return fit;
    }
    if (fit.rotation != 0.0f) {
        fit.scale = std::min(area.height / picture.width, area.width / picture.height);
    } else {
        fit.scale = std::min(area.width / picture.width, area.height / picture.height);
    }
    return fit;
}

void ORVInterstitial::showORVInterstitial(engine::Layer* parent, ORVInterstitialMoveStyle style, float unusedA,
                                          float unusedB, float moveDuration, float delay, engine::Size areaSize)
{
    // An interstitial still on a parent blocks a new one; one that has lost its parent is cleared
    // by destroyInstance() further down.
    if (sInstance && sInstance->getParent()) {
        return;
    }
    PopupDataItem* entry = ProtoLayer::getInstance()->getNextPopup();
    if (!entry) {
        engine::log("ORVInterstitial: no PopupData available!");
        return;
    }
    destroyInstance();
    ORVBridge::hideBanner();
    auto* view = engine::createWithInit<ORVInterstitial>();
    if (!view || !parent) {
        return;
    }
    // Registered before the entry's texts are checked, so that destroyInstance() can drop the view
    // when they turn out unusable.
    sInstance = view;
    view->_moveStyle = style;
    view->_unusedA = unusedA;
    view->_unusedB = unusedB;
    view->_moveDuration = moveDuration;
    view->_delay = delay;
    const engine::Size& size = view->getContentSize();
    // A zero area stands for 80 percent of the view: 720x1280 gives 576x1024.
    view->_areaSize = (areaSize.width == 0.0f && areaSize.height == 0.0f)
                          ? engine::Size{0.8f * size.width, 0.8f * size.height}
                          : areaSize;

    std::string picture = textOf(entry->filename);
    view->_clickTarget = textOf(entry->platformuniqueid);
    engine::log("ORVGAMES: loaded from orvso,image=[%s],imageurl=[%s]", picture.c_str(), view->_clickTarget.c_str());
    if (picture.empty() || view->_clickTarget.empty() || ORVBridge::isAppInstalled(view->_clickTarget)) {
        destroyInstance();
        return;
    }
    view->build(parent, picture);
    view->enter();
}

ORVInterstitial* ORVInterstitial::getInstance()
{
    return sInstance;
}

void ORVInterstitial::destroyInstance()
{
    if (ORVInterstitial* view = sInstance) {
        sInstance = nullptr;
        // Leaving the parent may release the last reference, so the view is held until this block
        // ends.
        engine::RefPtr<ORVInterstitial> keepAlive(view);
        if (view->_shade) {
            view->_shade->removeFromParent();
            view->_shade = nullptr;
        }
        view->removeFromParent();
    }
}

ORVInterstitial::~ORVInterstitial()
{
    if (sInstance == this) {
        sInstance = nullptr;
    }
}

bool ORVInterstitial::init()
{
    return ORVBaseLayer::init();
}

bool ORVInterstitial::build(engine::Layer* parent, const std::string& picture)
{
    _shade = engine::LayerColor::create(engine::Color4B{0, 0, 0, kShadeAlpha});
    parent->addChild(_shade.get(), kShadeZOrder);

    auto* menu = ORVMenu::create();
    menu->setSwallowsTouches(true);

    engine::Size shown;  // the picture's size before scaling
    float scale = 1.0f;
    if (engine::FileUtils::getInstance().isFileExist(picture)) {
        auto* item = engine::MenuItemSprite::create(engine::Sprite::create(picture), engine::Sprite::create(picture),
                                                    nullptr, [this](engine::Ref*) { pictureClicked(); });
        if (item) {
            shown = item->getContentSize();
            Fit fit = fitPicture(shown, _areaSize);
            scale = fit.scale;
            item->setRotation(fit.rotation);
            item->setScale(fit.scale);
            engine::log("ORVGAMES: original image size:");
            engine::log("ORVGAMES: width=%f,height=%f", shown.width, shown.height);
            engine::log("ORVGAMES: scalex=%f,scaley=%f", fit.scale, fit.scale);
            item->setPosition(0.0f, 0.0f);
            menu->addChild(item, 0);
        }
    }

    const engine::Size& size = getContentSize();
    float closeScale = std::max(1.0f, _areaSize.width / (size.width > size.height ? 1280.0f : 720.0f));
    auto* close = engine::MenuItemSprite::create(engine::Sprite::create(kClosePicture),
                                                 engine::Sprite::create(kClosePicture), nullptr, [this](engine::Ref*) {
                                                     engine::log("ORVGAMES: close clicked");
                                                     startClosing();
                                                 });
    if (close) {
        close->setScale(closeScale);
        close->setPosition(shown.width * scale / 2, shown.height * scale / 2);
        menu->addChild(close, kCloseZOrder);
    }

    const engine::Vec2& centre = getVisibleCenter();
    menu->setPosition(centre);
    engine::log("ORVGAMES: position:");
    engine::log("ORVGAMES: x=%f,y=%f", centre.x, centre.y);
    engine::log("ORVGAMES: ---------------------------------");
    addChild(menu);
    parent->addChild(this, kViewZOrder);

    schedule([this](float dt) { watch(dt); }, kWatchInterval, "watch");
    setTouchEnabled(true);
    setCoversPointer(true);
    setKeypadEnabled(true);
    return true;
}

void ORVInterstitial::enter()
{
    if (_moveStyle == kORVInterstitialMoveStyleRandom) {
        // The drawn style is stored back because startClosing() chooses the leaving move from the
        // same field.
        _moveStyle = static_cast<ORVInterstitialMoveStyle>(ORVUtility::randomNumber(2, 6));
    }
    const engine::Size& size = getContentSize();
    switch (_moveStyle) {
        case kORVInterstitialMoveStyleScale:
            // Scaling works around the anchor, so the anchor moves to the middle and the position
            // to half the size, (360, 640) for 720x1280; the view then grows from its centre.
            setIgnoreAnchorPointForPosition(false);
            setAnchorPoint({0.5f, 0.5f});
            setPosition(size.width / 2, size.height / 2);
            setScale(0.01f);
            runAction(afterDelay(_delay, engine::ScaleTo::create(_moveDuration, 1.0f)));
            return;
        case kORVInterstitialMoveStyleFromTop:
            setPosition(0.0f, size.height);
            break;
        case kORVInterstitialMoveStyleFromBottom:
            setPosition(0.0f, -size.height);
            break;
        case kORVInterstitialMoveStyleFromLeft:
            setPosition(-size.width, 0.0f);
            break;
        case kORVInterstitialMoveStyleFromRight:
            setPosition(size.width, 0.0f);
            break;
        default:
            setPosition(0.0f, 0.0f);
            return;
    }
    runAction(afterDelay(_delay, engine::MoveTo::create(_moveDuration, {0.0f, 0.0f})));
}

void ORVInterstitial::watch(float)
{
    // destroyInstance() below may drop the last reference while this method is still running.
    engine::RefPtr<ORVInterstitial> keepAlive(this);
    auto* parent = dynamic_cast<engine::Layer*>(getParent());
    if (!parent) {
        if (sInstance == this) {
            destroyInstance();
        } else {
            unschedule("watch");
        }
        return;
    }
    // Done once: a second pass would record the false set here and remove() would not switch the
    // parent's keypad on again.
    if (!_firstTickDone) {
        _firstTickDone = true;
        _parentKeypadWasOn = parent->isKeypadEnabled();
        parent->setKeypadEnabled(false);
    }
    // Repeated on each tick, as other code may have asked for the banner since the last one.
    ORVBridge::hideBanner();
}

bool ORVInterstitial::onTouchBegan(engine::Touch*, engine::Event*)
{
    return true;
}

void ORVInterstitial::onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event*)
{
    if (keyCode == engine::EventKeyboard::KeyCode::KEY_BACK) {
        startClosing();
    }
}

void ORVInterstitial::startClosing()
{
    // Further requests during the leaving move are ignored, so the move is not restarted.
    if (_closing) {
        return;
    }
    _closing = true;
    // Actions stand still while the director is paused, so the closing sequence would not reach
    // remove().
    if (engine::Director::getInstance()->isPaused()) {
        remove();
        return;
    }
    unschedule("watch");
    const engine::Size& size = getContentSize();
    engine::FiniteTimeAction* leave = nullptr;
    // The view travels on in the direction it came from: FromTop entered from +height down to 0
    // and leaves towards -height.
    switch (_moveStyle) {
        case kORVInterstitialMoveStyleScale:
            leave = engine::ScaleTo::create(_moveDuration, 0.0f);
            break;
        case kORVInterstitialMoveStyleFromTop:
            leave = engine::MoveBy::create(_moveDuration, {0.0f, -size.height});
            break;
        case kORVInterstitialMoveStyleFromBottom:
            leave = engine::MoveBy::create(_moveDuration, {0.0f, size.height});
            break;
        case kORVInterstitialMoveStyleFromLeft:
            leave = engine::MoveBy::create(_moveDuration, {size.width, 0.0f});
            break;
        case kORVInterstitialMoveStyleFromRight:
            leave = engine::MoveBy::create(_moveDuration, {-size.width, 0.0f});
            break;
        default:
            break;
    }
    if (!leave) {
        remove();
        return;
    }
    // An entry move still waiting or running would pull against the leaving one.
    stopAllActions();
    runAction(engine::Sequence::create(leave, engine::CallFunc::create([this] { remove(); })));
}

void ORVInterstitial::remove()
{
    engine::RefPtr<ORVInterstitial> keepAlive(this);
    // The keypad is given back first, because getParent() no longer finds the layer once the view
    // is removed.
    if (_parentKeypadWasOn) {
        if (auto* parent = dynamic_cast<engine::Layer*>(getParent())) {
            parent->setKeypadEnabled(true);
        }
    }
    if (sInstance == this) {
        destroyInstance();
    } else {
        // destroyInstance() works on the registered view, so an unregistered one takes down its
        // own shade.
        if (_shade) {
            _shade->removeFromParent();
        }
        removeFromParent();
    }
    ORVBridge::showBanner();
}

// The target is opened before remove(), which may delete this view together with _clickTarget;
// nothing may use members after it. No leaving move is played.
void ORVInterstitial::pictureClicked()
{
    ORVBridge::openTarget(_clickTarget);
    remove();
}

}  // namespace orvgames
