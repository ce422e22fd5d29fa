#pragma once

#include "engine/base/Vec2.h"
#include "engine/ui/Menu.h"

namespace orvgames {

// A menu for buttons inside scrolling content: it lets touches through to the scroller below
// and presses an item only when the finger's last reported position is no more than 15 units
// from where it went down; a longer drag cancels the press.
class ORVMenu : public engine::Menu {
public:
    static constexpr float kMaxTapDistance = 15.0f;

    static ORVMenu* create();
    bool init() override;
    ~ORVMenu() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    engine::Vec2 _touchBeganPoint;
    engine::Vec2 _touchCurrentPoint;
};

}  // namespace orvgames
