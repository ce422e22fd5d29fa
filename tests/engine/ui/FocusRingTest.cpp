/*
 * Tests how a FocusRing moves keyboard focus among menu items and presses the focused one. The
 * fixture builds five named buttons that append their name to one string when pressed, so a test
 * can read both which items were pressed and in what order. Tests call the ring's focus, move and
 * key methods directly instead of sending events through the stage. The order in which SetUp adds
 * the items matters: Tab and the fallback after a lost item follow it.
 */
#include <gtest/gtest.h>

#include <string>

#include "UiStage.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"

using engine::FocusRing;
using engine::MenuItem;
using Key = engine::EventKeyboard::KeyCode;
using Direction = FocusRing::Direction;

namespace {

// Five 40 x 40 buttons on a 400 x 300 stage, each in a menu of its own, the way the screens
// place them:
//
//        top
//   left mid  right
//        low
class FocusRingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const struct {
            const char* name;
            engine::Vec2 at;
        } places[] = {
            {"top", {200, 250}}, {"left", {60, 150}}, {"mid", {200, 150}}, {"right", {330, 160}}, {"low", {190, 40}}};
        for (const auto& place : places) {
            MenuItem* item =
                MenuItem::create([this, name = std::string(place.name)](engine::Ref*) { pressed += name; });
            item->setContentSize({40, 40});
            item->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
            item->setPosition(place.at);
            item->setName(place.name);
            engine::Menu* menu = engine::Menu::create(item);
            // With the menu at the origin, an item's position is also its place on the stage.
            menu->setPosition(engine::Vec2::ZERO);
            stage.scene()->addChild(menu);
            ring->addItem(item);
        }
        stage.scene()->addChild(ring, 100);
        stage.step();
    }
    // Gives null for an unknown name, and callers use the result unchecked, so pass only names
    // from SetUp.
    MenuItem* item(const char* name) const
    {
        for (const auto& candidate : ring->getItems()) {
            if (candidate->getName() == name) {
                return candidate.get();
            }
        }
        return nullptr;
    }
    std::string focused() const { return ring->getFocusedItem() ? ring->getFocusedItem()->getName() : "none"; }
    // Sends both halves of a keystroke, because an item is pressed on the release and only if its
    // press came first.
    void press(Key key)
    {
        ring->handleKeyPressed(key);
        ring->handleKeyReleased(key);
    }

    enginetest::UiStage stage;
    // Declared after `stage`, so the stage already exists when the ring is created.
    FocusRing* ring = FocusRing::create();
    std::string pressed;
};

TEST_F(FocusRingTest, ArrowsMoveToTheNearestItemThatWay)
{
    // The items are not exactly in line: right lies 130 across and 10 up from mid, and must still
    // be found. From top going down, mid is 100 away and low 210, so the nearer one wins.
    const struct {
        const char* from;
        Direction direction;
        const char* expected;
    } cases[] = {
        {"mid", Direction::UP, "top"},
        {"mid", Direction::DOWN, "low"},
        {"mid", Direction::LEFT, "left"},
        {"mid", Direction::RIGHT, "right"},
        {"left", Direction::RIGHT, "mid"},
        {"top", Direction::DOWN, "mid"},
        {"low", Direction::UP, "mid"},
        {"right", Direction::LEFT, "mid"},
        // Nothing further that way: the focus stays.
        {"top", Direction::UP, "top"},
        {"left", Direction::LEFT, "left"},
    };
    for (const auto& c : cases) {
        ring->focus(item(c.from));
        ring->move(c.direction);
        EXPECT_EQ(focused(), c.expected) << "from " << c.from;
    }
}

TEST_F(FocusRingTest, TabWalksInOrderWrapsAndSkipsWhatCannotBePressed)
{
    // Together with the next two lines this leaves only top and low to focus, so each Tab has to
    // pass over three items.
    item("left")->setVisible(false);
    item("mid")->getParent()->setVisible(false);  // a hidden menu hides its items
    item("right")->setEnabled(false);
    ring->focus(item("top"));
    ring->handleKeyPressed(Key::KEY_TAB);
    EXPECT_EQ(focused(), "low");
    ring->handleKeyPressed(Key::KEY_TAB);
    EXPECT_EQ(focused(), "top") << "wraps round";
    ring->handleKeyPressed(Key::KEY_BACK_TAB);
    EXPECT_EQ(focused(), "low");
    ring->move(Direction::UP);
    EXPECT_EQ(focused(), "top") << "arrows skip them too";
}

TEST_F(FocusRingTest, EnterAndSpacePressOnReleaseOnlyAfterTheirOwnPress)
{
    ring->focus(item("mid"));
    press(Key::KEY_ENTER);
    press(Key::KEY_SPACE);
    EXPECT_EQ(pressed, "midmid");

    pressed.clear();
    EXPECT_FALSE(ring->handleKeyReleased(Key::KEY_ENTER)) << "a release whose press went elsewhere";
    ring->handleKeyPressed(Key::KEY_ENTER);
    // Focus goes from mid to low while Enter is held, so the release must press neither of them.
    ring->handleKeyPressed(Key::KEY_DOWN_ARROW);
    ring->handleKeyReleased(Key::KEY_ENTER);
    EXPECT_EQ(pressed, "") << "the focus moved away between press and release";
    EXPECT_FALSE(ring->handleKeyPressed(Key::KEY_P)) << "other keys stay with the screen";
}

TEST_F(FocusRingTest, AnItemThatLeftTheStageHandsFocusOnAndIsNeverPressed)
{
    ring->focus(item("top"));
    item("top")->getParent()->removeFromParent();
    // The item still exists but is off the stage, so pressing it must report failure and not run
    // its callback.
    EXPECT_FALSE(ring->pressFocused());
    press(Key::KEY_ENTER);
    EXPECT_EQ(pressed, "");
    // The direction is not followed here: going down from top would give mid, but a lost focus
    // goes to the first remaining item in ring order.
    ring->move(Direction::DOWN);
    EXPECT_EQ(focused(), "left") << "the first item still on the stage";
    press(Key::KEY_ENTER);
    EXPECT_EQ(pressed, "left");
}

TEST_F(FocusRingTest, TheFocusCallbackHearsEveryChange)
{
    std::string heard;
    ring->setFocusCallback([&](MenuItem* item) { heard += item->getName() + " "; });
    ring->focus(item("mid"));
    // Focusing the item that already has the focus is no change, so "mid" is heard once.
    ring->focus(item("mid"));
    ring->move(Direction::RIGHT);
    EXPECT_EQ(heard, "mid right ");
}

}  // namespace
