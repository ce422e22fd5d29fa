#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/nodes/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;
using engine::MenuItemToggle;
using engine::Vec2;

namespace {

// Makes a plain white sprite. Sizes are cut down to whole pixels, so pass whole numbers.
engine::Sprite* box(float w, float h)
{
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithData(
        enginetest::makeSolidPng(static_cast<int>(w), static_cast<int>(h), {255, 255, 255, 255}), "box.png"));
}

// A 100 x 40 button with distinct normal, pressed and disabled images, counting its presses.
struct Button {
    int presses = 0;
    engine::Ref* lastSender = nullptr;
    // The callback holds the address of this Button, so the Button must not be copied or moved and
    // has to live as long as the item can be pressed.
    MenuItemSprite* item =
        MenuItemSprite::create(box(100, 40), box(100, 40), box(100, 40), [this](engine::Ref* sender) {
            ++presses;
            lastSender = sender;
        });
};

class MenuTest : public ::testing::Test {
protected:
    // A menu at (200, 150) holding `button` there.
    Menu* addMenu(Button& button)
    {
        Menu* menu = Menu::create(button.item);
        menu->setPosition(200, 150);
        stage.scene()->addChild(menu);
        return menu;
    }

    enginetest::UiStage stage;
};

TEST_F(MenuTest, TapActivatesTheItemUnderTheFinger)
{
    Button button;
    addMenu(button);
    // 30 across and 10 up from the centre, inside the half size of 50 x 20. The second tap is 60
    // across and misses.
    stage.tap({230, 160});
    EXPECT_EQ(button.presses, 1);
    EXPECT_EQ(button.lastSender, button.item);
    stage.tap({260, 150});  // beside it
    EXPECT_EQ(button.presses, 1);
}

TEST_F(MenuTest, ThePressedImageShowsWhileTheFingerIsOnTheItem)
{
    Button button;
    addMenu(button);
    stage.down({200, 150});
    EXPECT_TRUE(button.item->isSelected());
    EXPECT_TRUE(button.item->getSelectedImage()->isVisible());
    EXPECT_FALSE(button.item->getNormalImage()->isVisible());
    // Leaving the item only takes the selection away. The menu keeps the touch, so coming back
    // selects the item again and the release there counts as one press.
    stage.move({300, 250});
    EXPECT_FALSE(button.item->isSelected());
    EXPECT_TRUE(button.item->getNormalImage()->isVisible());
    stage.move({210, 150});
    EXPECT_TRUE(button.item->isSelected());
    stage.up({210, 150});
    EXPECT_FALSE(button.item->isSelected());
    EXPECT_EQ(button.presses, 1);
}

TEST_F(MenuTest, DraggingOffTheItemOrCancellingDoesNotActivate)
{
    Button button;
    addMenu(button);
    stage.drag({200, 150}, {380, 280}, 5);
    EXPECT_EQ(button.presses, 0);
    EXPECT_FALSE(button.item->isSelected());
    stage.down({200, 150});
    // The finger is still on the item, where a release would have pressed it, so only the cancel
    // prevents the press.
    stage.cancel({200, 150});
    EXPECT_EQ(button.presses, 0);
    EXPECT_FALSE(button.item->isSelected());
}

TEST_F(MenuTest, DisabledItemsAndHiddenMenusIgnoreTaps)
{
    Button button;
    Menu* menu = addMenu(button);
    button.item->setEnabled(false);
    EXPECT_TRUE(button.item->getDisabledImage()->isVisible());
    stage.tap({200, 150});
    EXPECT_EQ(button.presses, 0);

    button.item->setEnabled(true);
    engine::Node* parent = engine::Node::create();
    // Keeps the menu alive between leaving the scene and joining the new parent, when no node
    // holds it.
    const engine::RefPtr<Menu> keep = menu;
    menu->removeFromParentAndCleanup(false);
    parent->addChild(menu);
    stage.scene()->addChild(parent);
    // Only the parent is hidden while the menu's own flag stays visible, so the menu has to look
    // at its ancestors as well.
    parent->setVisible(false);
    stage.tap({200, 150});
    EXPECT_EQ(button.presses, 0);
    parent->setVisible(true);
    stage.tap({200, 150});
    EXPECT_EQ(button.presses, 1);
}

// A full-screen layer that counts the touches it is given.
class TouchCounter : public engine::Layer {
public:
    static TouchCounter* create() { return engine::createWithInit<TouchCounter>(); }
    bool onTouchBegan(engine::Touch*, engine::Event*) override
    {
        ++began;
        // Returning true claims the touch, so this layer counts each touch that gets as far as it.
        return true;
    }
    int began = 0;
};

TEST_F(MenuTest, SwallowsTheTouchesItClaimsUnlessToldNotTo)
{
    TouchCounter* below = TouchCounter::create();
    below->setTouchEnabled(true);
    stage.scene()->addChild(below);
    Button button;
    Menu* menu = addMenu(button);
    stage.tap({200, 150});
    EXPECT_EQ(below->began, 0);
    stage.tap({20, 20});  // not on an item: the menu lets it through
    EXPECT_EQ(below->began, 1);
    menu->setSwallowsTouches(false);
    stage.tap({200, 150});
    // With swallowing off the same tap reaches both: the layer counts its second touch and the
    // button its second press.
    EXPECT_EQ(below->began, 2);
    EXPECT_EQ(button.presses, 2);
}

TEST_F(MenuTest, TogglesCycleThroughTheirItems)
{
    unsigned seen = 99;
    // Declared before it is created because the callback captures the variable by reference. It is
    // read only on a tap, when it has been set.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::createWithCallback(
        [&](engine::Ref*) { seen = toggle->getSelectedIndex(); }, MenuItemSprite::create(box(60, 60), box(60, 60)),
        MenuItemSprite::create(box(60, 60), box(60, 60)), MenuItemSprite::create(box(60, 60), box(60, 60)));
    ASSERT_TRUE(toggle);
    Menu* menu = Menu::create(toggle);
    menu->setPosition(200, 150);
    stage.scene()->addChild(menu);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_TRUE(toggle->getSubItems()[0]->isVisible());
    // From index 0, four taps give 1, 2, 0 and 1: after the third item the toggle goes back to the
    // first.
    const unsigned expected[] = {1, 2, 0, 1};
    for (unsigned index : expected) {
        stage.tap({200, 150});
        // The callback reads the new index, so the toggle must change before it calls back.
        EXPECT_EQ(seen, index);
        for (unsigned i = 0; i < 3; ++i) {
            EXPECT_EQ(toggle->getSubItems()[i]->isVisible(), i == index);
        }
    }
    toggle->setSelectedIndex(7);  // ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setEnabled(false);
    stage.tap({200, 150});
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
}

TEST_F(MenuTest, AlignsItemsWithPaddingByTheirScaledSize)
{
    MenuItemSprite* a = MenuItemSprite::create(box(100, 40), nullptr);
    MenuItemSprite* b = MenuItemSprite::create(box(50, 10), nullptr);
    MenuItemSprite* c = MenuItemSprite::create(box(100, 40), nullptr);
    b->setScale(2.0f);  // 100 x 20 on screen
    Menu* menu = Menu::create(a, b, c);
    // The column runs from 60 down to -60: a takes 60 to 20, b 10 to -10 and c -20 to -60, which
    // gives the centres below. With b's unscaled height of 10 the column would be 110 tall and a
    // would sit at 35.
    menu->alignItemsVerticallyWithPadding(10);
    // 40 + 20 + 40 + 2 x 10 = 120 tall, centred on the menu: top item first.
    EXPECT_EQ(a->getPosition(), Vec2(0, 40));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(0, -40));
    // The row starts at -440, so the centre of a is at -440 + 50 = -390. The y positions from the
    // column must go back to 0.
    menu->alignItemsHorizontallyWithPadding(290);
    // 100 + 100 + 100 + 2 x 290 = 880 wide, left to right.
    EXPECT_EQ(a->getPosition(), Vec2(-390, 0));
    EXPECT_EQ(b->getPosition(), Vec2(0, 0));
    EXPECT_EQ(c->getPosition(), Vec2(390, 0));

    // The menu's position places the middle of the column.
    menu->alignItemsVerticallyWithPadding(10);
    menu->setPosition(200, 150);
    stage.scene()->addChild(menu);
    int pressed = 0;
    c->setCallback([&pressed](engine::Ref*) { ++pressed; });
    // c sits 40 below the menu's centre, so its place on the stage is 150 - 40 = 110.
    stage.tap({200, 110});
    EXPECT_EQ(pressed, 1);
}

TEST_F(MenuTest, AnItemMayRemoveItsMenuWhenActivated)
{
    Button button;
    Menu* menu = addMenu(button);
    // Removing the menu can drop the last hold on it, on the item and on this running callback, so
    // they have to be kept alive until the activation is over. Neither pointer is used after the
    // tap.
    button.item->setCallback([menu](engine::Ref*) { menu->removeFromParent(); });
    stage.tap({200, 150});
    EXPECT_EQ(stage.scene()->getChildrenCount(), 0u);
}

}  // namespace

namespace {

// The item under the pointer shows its hover state, only the topmost one, and none under a
// panel that covers it; its normal image grows about its centre and gives its place back.
TEST_F(MenuTest, TheItemUnderThePointerIsHoveredUnlessSomethingAboveTakesThePointer)
{
    Button low;
    Button high;
    addMenu(low);
    Menu* upper = addMenu(high);
    upper->setPosition(200, 220);
    engine::Node* image = low.item->getNormalImage();
    const Vec2 rest = image->getPosition();

    struct Case {
        Vec2 pointer;
        bool lowHovered;
        bool highHovered;
    };
    for (const Case& c : {Case{{210, 150}, true, false}, Case{{210, 225}, false, true}, Case{{20, 20}, false, false},
                          Case{{240, 160}, true, false}}) {
        SCOPED_TRACE(testing::Message() << "pointer at (" << c.pointer.x << ", " << c.pointer.y << ")");
        stage.hover(c.pointer);
        EXPECT_EQ(low.item->isHovered(), c.lowHovered);
        EXPECT_EQ(high.item->isHovered(), c.highHovered);
    }
    EXPECT_FLOAT_EQ(image->getScale(), MenuItemSprite::kHoverScale);
    EXPECT_EQ(low.item->getContentSize(), engine::Size(100, 40)) << "the item's rectangle stays";

    // A panel over the menus takes the pointer: nothing below it is hovered.
    auto* panel = engine::Layer::create();
    panel->setCoversPointer(true);
    stage.scene()->addChild(panel, 5);
    stage.hover({210, 150});
    EXPECT_FALSE(low.item->isHovered());
    EXPECT_FLOAT_EQ(image->getScale(), 1.0f);
    EXPECT_EQ(image->getPosition(), rest);
}

}  // namespace
