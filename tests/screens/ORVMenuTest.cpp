/*
 * Feeds touches through a test stage into a menu with one button and counts the button's
 * callbacks, to pin down where a tap turns into a drag. The distance from the first touch to the
 * last move decides, and the menu must leave the same touch usable for a scroll view below it.
 */
#include <gtest/gtest.h>

#include "Base/ORVMenu.h"
#include "RenderTestSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiStage.h"

namespace {

using engine::Vec2;
using orvgames::ORVMenu;

// The picture is built in memory, so the tests need no image file.
engine::Sprite* box(int w, int h)
{
    return engine::Sprite::createWithTexture(
        engine::Texture2D::createWithData(enginetest::makeSolidPng(w, h, {255, 255, 255, 255}), "box.png"));
}

// An ORVMenu with one 100 x 40 button at (200, 150), counting its presses.
class ORVMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        button = engine::MenuItemSprite::create(box(100, 40), box(100, 40), [this](engine::Ref*) { ++presses; });
        menu = ORVMenu::create();
        menu->addChild(button);
        menu->setPosition(200, 150);
        stage.scene()->addChild(menu, 1);
    }

    // Down at (180, 150), one move `dx` to the right, up where the move ended.
    void pressAndDrag(float dx)
    {
        stage.down({180, 150});
        if (dx != 0.0f) {
            stage.move({180 + dx, 150});
        }
        stage.up({180 + dx, 150});
    }

    enginetest::UiStage stage{{400, 300}};
    // The scene keeps the button and the menu alive once they are added; these pointers hold no
    // reference.
    engine::MenuItemSprite* button = nullptr;
    ORVMenu* menu = nullptr;
    int presses = 0;
};

TEST_F(ORVMenuTest, FifteenUnitsIsStillATapAndMoreIsADrag)
{
    struct Case {
        float dx;
        int presses;
    };
    // 15.0 still presses and 15.1 no longer does. Even the 30 unit drag ends at x = 210, still
    // over the button, so it is the distance that cancels the press and not leaving the button.
    for (const Case& c : {Case{0.0f, 1}, Case{15.0f, 1}, Case{15.1f, 0}, Case{30.0f, 0}}) {
        presses = 0;
        pressAndDrag(c.dx);
        EXPECT_EQ(presses, c.presses) << "moved " << c.dx;
        EXPECT_FALSE(button->isSelected());
    }
}

TEST_F(ORVMenuTest, TheLastMoveDecidesNotTheFurthest)
{
    stage.down({180, 150});
    // This move is 40 units from the start and would cancel the press, but the next one comes back
    // to 10. The release at 230, 50 units away, is not measured.
    stage.move({220, 150});
    stage.move({190, 150});
    stage.up({230, 150});
    EXPECT_EQ(presses, 1);
}

TEST_F(ORVMenuTest, AScrollViewBelowScrollsDuringTheSameDrag)
{
    // The scroller is drawn first, so the menu is asked first; it must not swallow.
    engine::Layer* content = engine::Layer::create();
    content->setContentSize({1200, 300});
    engine::ScrollView* scroller = engine::ScrollView::create({400, 300}, content);
    scroller->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    stage.scene()->addChild(scroller, 0);

    // The finger travels 80 units to the left. The check asks the content to follow for more than
    // half of that, so it does not depend on the exact point where scrolling sets in.
    stage.drag({180, 150}, {100, 150}, 4);
    EXPECT_EQ(presses, 0);
    EXPECT_LT(scroller->getContentOffset().x, -40.0f);
}

}  // namespace
