/*
 * Records where a touch went down and where it last moved to, then on release passes it to the
 * base menu either as an end or as a cancel.
 */
#include "Base/ORVMenu.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"

namespace orvgames {

ORVMenu* ORVMenu::create()
{
    return engine::createWithInit<ORVMenu>();
}

bool ORVMenu::init()
{
    const bool ok = Menu::init();
    // Follows the base init so that this setting is the one that stands.
    setSwallowsTouches(false);
    return ok;
}

ORVMenu::~ORVMenu()
{
    engine::log("ORVGAMES: ~ORVMenu()");
}

bool ORVMenu::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    _touchBeganPoint = touch->getLocation();
    _touchCurrentPoint = _touchBeganPoint;
    return Menu::onTouchBegan(touch, event);
}

void ORVMenu::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    _touchCurrentPoint = touch->getLocation();
    Menu::onTouchMoved(touch, event);
}

void ORVMenu::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    // Measures the straight line between the two points, not the path: a finger that wanders 100
    // units and returns to within 15 still presses.
    if (_touchBeganPoint.distance(_touchCurrentPoint) > kMaxTapDistance) {
        engine::log("distance moved > 15");
        Menu::onTouchCancelled(touch, event);
        return;
    }
    engine::log("distance moved <= 15,button worked");
    Menu::onTouchEnded(touch, event);
}

}  // namespace orvgames
