/*
 * Turns the promoted entries from ProtoLayer into a small scrolling strip. Names and targets
 * travel as two parallel lists: joined, split, thinned by installed applications in
 * showORVIconList(), thinned by missing pictures in build(), then placed by enter(). Afterwards
 * cycle() moves the scroll view and currentIndex() reads the index back from its offset, so that
 * offset is the sole record of which icon is in view. sInstance is set after build() succeeds and
 * cleared by destroyInstance() or the destructor.
 */
#include "Promotion/ORVIconList.h"

#include <cmath>

#include "Base/ORVMenu.h"
#include "Data/ORVUtility.h"
#include "Http/ORVHttpManager.h"
#include "Promotion/AfterDelay.h"
#include "Promotion/ORVBridge.h"
#include "Server/ProtoLayer.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"

namespace orvgames {

namespace {

// A null field still gets its comma, so "a", null, "c" gives "a,,c" and the positions match those
// of the other joined list.
std::string joined(PopupDataItem** entries, int count, char* PopupDataItem::*field)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            text += ",";
        }
        const char* value = entries[i]->*field;
        text += value ? value : "";
    }
    return text;
}

}  // namespace

ORVIconList* ORVIconList::sInstance = nullptr;

void ORVIconList::showORVIconList(engine::Layer* parent, engine::Vec2 position, ORVIconListMoveStyle style,
                                  float moveDuration, float delay, float scrollInterval, engine::Size iconSize)
{
    if (ORVBridge::isQuietDate() || !parent) {
        return;
    }
    if (sInstance) {
        // A second call for the same layer keeps the running strip and ignores the new arguments;
        // a strip under another parent is replaced.
        if (sInstance->getParent() == parent) {
            return;
        }
        destroyInstance();
    }
    // An update is being put in place; its pictures may be half there.
    if (ORVHttpManager::getInstance()->isSearchPathRemoved()) {
        return;
    }

    int count = 0;
    PopupDataItem** entries = ProtoLayer::getInstance()->getIconArray(&count);
    std::string names = entries ? joined(entries, count, &PopupDataItem::filename) : "";
    std::string targets = entries ? joined(entries, count, &PopupDataItem::platformuniqueid) : "";
    engine::log("ORVGAMES: loaded from orvso,icon=[%s],iconurl=[%s]", names.c_str(), targets.c_str());
    // Null entries leave both texts empty, so that case ends here whatever the count says.
    if (count == 0 || names.empty() || targets.empty()) {
        return;
    }

    auto* strip = engine::createWithInit<ORVIconList>();
    if (!strip) {
        return;
    }
    strip->_moveStyle = style;
    strip->_moveDuration = moveDuration;
    strip->_delay = delay;
    strip->_scrollInterval = scrollInterval;
    strip->_iconSize = iconSize;

    std::vector<std::string> nameList;
    std::vector<std::string> targetList;
    ORVUtility::split(names, ",", &nameList);
    ORVUtility::split(targets, ",", &targetList);
    ORVUtility::removeInstalledAppFrom2vector(targetList, nameList);
    // On failure the strip has not joined the parent and sInstance stays null, so a later call can
    // try again.
    if (!strip->build(parent, std::move(nameList), std::move(targetList))) {
        return;
    }
    sInstance = strip;
    strip->enter(position);
}

// Only icons whose picture is there are kept, together with their own targets, so the index
// of an icon in view is also the index of what it opens.
bool ORVIconList::build(engine::Layer* parent, std::vector<std::string> names, std::vector<std::string> targets)
{
    const engine::FileUtils& files = engine::FileUtils::getInstance();
    for (std::size_t i = 0; i < names.size() && i < targets.size(); ++i) {
        if (files.isFileExist(names[i])) {
            _iconNames.push_back(names[i]);
            _iconTargets.push_back(targets[i]);
        }
    }
    // With fewer than two icons there is nothing to cycle to. A zero interval skips the copy below
    // and keeps onEnter() from scheduling cycle().
    if (_iconNames.size() < 2) {
        _scrollInterval = 0.0f;
    }
    // Icons A, B, C become A, B, C, A, and the targets get the same extra entry so that index 3
    // opens what index 0 opens.
    if (_scrollInterval > 0.0f) {
        _iconNames.push_back(_iconNames.front());
        _iconTargets.push_back(_iconTargets.front());
    }

    const float w = _iconSize.width;
    const float h = _iconSize.height;
    auto* container = engine::Layer::create();
    container->setTouchEnabled(true);
    _scrollView = engine::ScrollView::create(_iconSize, container);
    _scrollView->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    _scrollView->setContentOffset({0.0f, 0.0f});
    _container = container;

    for (std::size_t i = 0; i < _iconNames.size(); ++i) {
        auto* item = engine::MenuItemSprite::create(engine::Sprite::create(_iconNames[i]),
                                                    engine::Sprite::create(_iconNames[i]), nullptr, nullptr);
        if (!item) {
            continue;
        }
        // Copied into a constant because the callback must keep this item's number while
        // _itemCount goes on counting.
        const int tag = _itemCount;
        item->setCallback([this, tag](engine::Ref*) { iconClicked(tag); });
        const float pictureWidth = item->getContentSize().width;
        // A picture 200 wide in a strip 100 wide is scaled by 0.5, height included; a zero width
        // would divide by zero.
        if (pictureWidth > 0.0f) {
            item->setScale(w / pictureWidth);
        }
        // cycle() fades the item, and the pictures are its children, so its opacity has to reach
        // them.
        item->setCascadeOpacityEnabled(true);
        item->setTag(tag);
        item->setPosition(static_cast<float>(tag) * (w + kGap) + w / 2, h / 2);
        // The menu and its item carry the same tag; itemAt() looks that tag up on both levels.
        auto* menu = ORVMenu::create();
        menu->setPosition(0.0f, 0.0f);
        menu->setTag(tag);
        menu->addChild(item);
        container->addChild(menu);
        ++_itemCount;
    }
    engine::log("ORVGAMES: scroll view has total %d items", _itemCount);
    if (_itemCount == 0) {
        return false;
    }

    // Three items in a strip 100 wide take 3 * 105 = 315, the last gap included.
    container->setContentSize({(w + kGap) * static_cast<float>(_itemCount), h});
    setContentSize(_iconSize);
    addChild(_scrollView);
    // Joining the parent comes last, since onEnter() reads the scroll interval settled above.
    parent->addChild(this, kZOrder);
    return true;
}

namespace {

// Marks the entry move so that onVisibleRectChanged() can tell it from the strip's other actions
// and stop it alone.
constexpr int kEntryActionTag = 0x1C0;

}  // namespace

void ORVIconList::enter(const engine::Vec2& position)
{
    // Asked for at (120, 40) with the visible origin at (0, 20), the strip keeps (120, 20); if the
    // origin becomes (0, 0), it rests at (120, 20).
    _fromVisibleOrigin = position - engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size& size = getContentSize();
    switch (_moveStyle) {
        case kORVIconListMoveStyleFromTop:
            setPosition(position.x, size.height);
            break;
        case kORVIconListMoveStyleFromBottom:
            setPosition(position.x, -size.height);
            break;
        case kORVIconListMoveStyleFromLeft:
            setPosition(-size.width, position.y);
            break;
        case kORVIconListMoveStyleFromRight:
            setPosition(size.width, position.y);
            break;
        default:
            setPosition(position);
            return;
    }
    engine::Action* entry = afterDelay(_delay, engine::MoveTo::create(_moveDuration, position));
    entry->setTag(kEntryActionTag);
    runAction(entry);
}

void ORVIconList::onVisibleRectChanged()
{
    engine::Layer::onVisibleRectChanged();
    const engine::Vec2 rest = engine::Director::getInstance()->getVisibleOrigin() + _fromVisibleOrigin;
    if (getActionByTag(kEntryActionTag)) {
        // Still coming in: it comes in to the new place.
        stopActionByTag(kEntryActionTag);
        // The new move starts at once with the full duration; whatever was left of the delay is
        // dropped.
        engine::Action* entry = engine::MoveTo::create(_moveDuration, rest);
        entry->setTag(kEntryActionTag);
        runAction(entry);
        return;
    }
    setPosition(rest);
}

void ORVIconList::onEnter()
{
    engine::Layer::onEnter();
    if (_scrollInterval > 0.0f) {
        schedule([this](float dt) { cycle(dt); }, _scrollInterval, "cycle");
    }
}

// A strip that was not registered, or was already replaced, must not clear the pointer to another
// one.
ORVIconList::~ORVIconList()
{
    if (sInstance == this) {
        sInstance = nullptr;
    }
}

// The offset grows negative as the strip advances: with a width of 100 the step is 105, so -210
// gives 2, while -200 gives 1 because the fraction is cut off.
int ORVIconList::currentIndex() const
{
    const float offset = _scrollView->getContentOffset().x;
    return static_cast<int>(std::fabs(std::trunc(offset / (_iconSize.width + kGap))));
}

engine::Node* ORVIconList::itemAt(int index) const
{
    engine::Node* menu = _container->getChildByTag(index);
    return menu ? menu->getChildByTag(index) : nullptr;
}

// With A, B, C, A the indexes run 0, 1, 2, 3, 1, 2, 3. The offset jumps after the fade-out has had
// its time, so the change happens while no icon is visible.
void ORVIconList::cycle(float)
{
    if (_itemCount < 2) {
        unschedule("cycle");
        return;
    }
    const int shown = currentIndex();
    int next = shown + 1;
    if (next > _itemCount - 1) {
        next = 1;  // the last icon is a copy of the first, so going on from the second looks seamless
    }
    if (engine::Node* item = itemAt(shown)) {
        item->runAction(engine::FadeOut::create(kFadeDuration));
    }
    const float step = _iconSize.width + kGap;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kFadeDuration), engine::CallFunc::create([this, next, step] {
                                     _scrollView->setContentOffset({-static_cast<float>(next) * step, 0.0f});
                                     if (engine::Node* item = itemAt(next)) {
                                         // This icon may still be transparent from its own earlier
                                         // fade-out or fully opaque if not shown yet; starting
                                         // from 0 makes both fade in alike.
                                         item->setOpacity(0);
                                         item->runAction(engine::FadeIn::create(kFadeDuration));
                                     }
                                 })));
}

void ORVIconList::iconClicked(int tag)
{
    const int index = currentIndex();
    // Neighbouring icons have callbacks too, but a tap counts just for the one at the current
    // offset.
    if (tag != index) {
        return;
    }
    if (index < 0 || index >= static_cast<int>(_iconTargets.size())) {
        engine::logError("ORVGAMES: ERROR: index invalid");
        return;
    }
    const std::string& target = _iconTargets[static_cast<std::size_t>(index)];
    engine::log("ORVGAMES: icon clicked,tag=%d,url = %s", tag, target.c_str());
    ORVBridge::openTarget(target);
}

void ORVIconList::showMe()
{
    if (sInstance) {
        sInstance->setVisible(true);
    }
}

void ORVIconList::hideMe()
{
    if (sInstance) {
        sInstance->setVisible(false);
    }
}

ORVIconList* ORVIconList::getInstance()
{
    return sInstance;
}

// The pointer is cleared before the removal, which may delete the strip, so nothing can reach it
// through getInstance() meanwhile.
void ORVIconList::destroyInstance()
{
    if (ORVIconList* strip = sInstance) {
        sInstance = nullptr;
        strip->removeFromParent();
    }
}

}  // namespace orvgames
