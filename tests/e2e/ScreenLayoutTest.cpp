// Every screen and overlay of the game, laid out again at each window shape a player may give it
// while it runs: the whole design area shows, every control lies inside the frame, no two
// controls overlap, and what was going on goes on.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "engine/director/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/PauseLayer.h"
#include "screens/ShopLayer.h"
#include "support/TempDirectory.h"

namespace {

using Key = engine::EventKeyboard::KeyCode;

// Wide, 4:3 and extra-wide shapes. For the design area to show whole at 1024x768 the scale can be
// at most 1024 / 1280 = 0.8, which leaves 768 / 0.8 = 960 units of height, so the visible
// rectangle is then larger than the design area.
const engine::Size kFrames[] = {{1280, 720}, {1024, 768}, {1000, 750}, {2400, 1080}, {1920, 1080}, {2560, 1440}};
constexpr float kSlack = 0.5f;  // design units: rounding of the scale

std::string describe(const engine::Size& size)
{
    std::ostringstream out;
    out << size.width << "x" << size.height;
    return out.str();
}

std::string describe(const engine::Rect& r)
{
    std::ostringstream out;
    out << "(" << r.getMinX() << ", " << r.getMinY() << ")-(" << r.getMaxX() << ", " << r.getMaxY() << ")";
    return out.str();
}

// The bounding box is in the parent's coordinates, so the parent converts it; a node without a
// parent is measured as it stands. Only two opposite corners are converted, which gives the true
// box as long as no ancestor is rotated or skewed.
engine::Rect worldBox(const engine::Node* node)
{
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) {
        return box;
    }
    const engine::Vec2 a = parent->convertToWorldSpace({box.getMinX(), box.getMinY()});
    const engine::Vec2 b = parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
    // An ancestor with a negative scale swaps the corners, so the smaller coordinates and absolute
    // sizes keep the rectangle well formed.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// A node's own flag is not enough: one hidden ancestor hides everything below it, so the walk goes
// up to the root.
bool shown(const engine::Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// The box is a snapshot in world coordinates taken by collect(), good only until the next layout;
// the node is not owned.
struct Control {
    const engine::Node* node;
    engine::Rect box;
};

// The buttons a player can press under `root`: menu items that show, not those of a scrolling
// row (they scroll out of view by design; the row itself must fit).
void collect(const engine::Node* root, std::vector<Control>& controls, std::vector<Control>& rows)
{
    if (dynamic_cast<const engine::ScrollView*>(root)) {
        rows.push_back({root, worldBox(root)});
        return;
    }
    // An item counts only directly under a Menu; elsewhere it is searched like an ordinary node.
    // Once it counts the search stops there, even when it is hidden or has no size, so nothing
    // nested in a button is taken for a second control.
    if (dynamic_cast<const engine::MenuItem*>(root) && dynamic_cast<const engine::Menu*>(root->getParent())) {
        const engine::Size& size = root->getContentSize();
        if (shown(root) && size.width > 0 && size.height > 0) {
            controls.push_back({root, worldBox(root)});
        }
        return;
    }
    for (const auto& child : root->getChildren()) {
        collect(child.get(), controls, rows);
    }
}

bool inside(const engine::Rect& box, const engine::Rect& frame)
{
    return box.getMinX() >= frame.getMinX() - kSlack && box.getMinY() >= frame.getMinY() - kSlack &&
           box.getMaxX() <= frame.getMaxX() + kSlack && box.getMaxY() <= frame.getMaxY() + kSlack;
}

// Both sides must be positive before multiplying: boxes apart on both axes would give two negative
// lengths and a positive product. (0, 0)-(10, 10) and (8, 5)-(20, 20) share 2 x 5 = 10; boxes that
// just touch share 0.
float overlapArea(const engine::Rect& a, const engine::Rect& b)
{
    const float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    const float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 0 && h > 0 ? w * h : 0.0f;
}

class ScreenLayoutTest : public ::testing::Test {
protected:
    // Re-fits `top` (the screen or overlay on top, whose controls the player can reach) at every
    // frame shape and checks it there; ends at the shape it began with.
    void checkAtEverySize(GameSession& game, const std::function<engine::Node*()>& top, const std::string& screen)
    {
        const engine::Size start = game.host().getView()->getFrameSize();
        for (const engine::Size& frame : kFrames) {
            game.host().setFrameSize(frame);
            // The new shape gets two steps to take effect before anything is measured.
            game.host().step(2);
            // The node is looked up again at each shape, so no pointer is carried across a layout.
            // A fatal failure in checkLayout() leaves only that call, and the remaining shapes are
            // still checked.
            checkLayout(top(), screen + " at " + describe(frame));
        }
        game.host().setFrameSize(start);
        game.host().step(2);
    }

    static void checkLayout(const engine::Node* top, const std::string& where)
    {
        ASSERT_NE(top, nullptr) << where;
        const engine::Director* director = engine::Director::getInstance();
        const engine::Rect visible{director->getVisibleOrigin(), director->getVisibleSize()};
        EXPECT_TRUE(inside({0, 0, 1280, 720}, visible))
            << where << ": the design area is not all visible in " << describe(visible);
        std::vector<Control> controls;
        std::vector<Control> rows;
        collect(top, controls, rows);
        // Without this, a screen where no control was found would pass the loops below unexamined.
        EXPECT_FALSE(controls.empty()) << where;
        for (const Control& c : controls) {
            EXPECT_TRUE(inside(c.box, visible))
                << where << ": a control at " << describe(c.box) << " leaves the frame " << describe(visible);
        }
        for (const Control& row : rows) {
            EXPECT_TRUE(inside(row.box, visible))
                << where << ": a scrolling row at " << describe(row.box) << " leaves the frame " << describe(visible);
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Starting at i + 1 compares each pair once and no control with itself. The slack
            // serves here as an area: a strip 0.01 high along a 40-unit edge is 0.4 and passes.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_LE(overlapArea(controls[i].box, controls[j].box), kSlack)
                    << where << ": controls at " << describe(controls[i].box) << " and " << describe(controls[j].box)
                    << " overlap";
            }
        }
    }

    TempDirectory data;
};

// Defers the search to each call. When no T is on show the result is null, which checkLayout()
// reports with the name of the screen and shape.
template <typename T>
std::function<engine::Node*()> topmost()
{
    return [] { return static_cast<engine::Node*>(scenesearch::find<T>()); };
}

TEST_F(ScreenLayoutTest, EveryScreenFitsEveryWindowShapeAndKeepsItsState)
{
    GameSession game(data.path() + "/", 1, {1000, 750});
    // Layout is in design units whatever pack is drawn; switching packs at every shape would
    // only reload pictures.
    engine::Director::getInstance()->setContentScaleRule(nullptr);
    ASSERT_TRUE(game.waitFor<LayerWelcome>());
    checkAtEverySize(game, topmost<LayerWelcome>(), "main menu");

    game.host().tap(scenesearch::find<LayerWelcome>()->getVisibleCenter() + engine::Vec2{205, -150});
    ASSERT_NE(scenesearch::find<ShopLayer>(), nullptr);
    // Only the shop's own subtree is collected, so the menu's buttons beneath it do not count as
    // overlapping.
    checkAtEverySize(game, topmost<ShopLayer>(), "shop over the main menu");
    // Closes the shop first, so that Enter reaches the main menu.
    game.host().pressKey(Key::KEY_BACK);

    game.host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(game.waitFor<LayerThemeSelect>());
    // Moves to another page before the shapes change, so that a layout that reset the page would
    // be noticed; the run after it lets the move finish.
    game.host().pressKey(Key::KEY_RIGHT_ARROW);
    game.host().runFor(1.0f);
    checkAtEverySize(game, topmost<LayerThemeSelect>(), "theme select");
    EXPECT_EQ(scenesearch::find<LayerThemeSelect>()->getCurrentPage(), 2) << "the page shown stays";
    game.host().pressKey(Key::KEY_LEFT_ARROW);
    game.host().runFor(1.0f);

    game.host().pressKey(Key::KEY_ENTER);
    ASSERT_TRUE(game.waitFor<LevelSelectLayer>());
    checkAtEverySize(game, topmost<LevelSelectLayer>(), "level select");

    game.tap(scenesearch::find<engine::MenuItem>(scenesearch::find<LevelSelectLayer>()->getCardsLayer()));
    ASSERT_TRUE(game.waitFor<GameLayer>());
    game.host().runFor(2.0f);
    GameLayer* board = scenesearch::find<GameLayer>();
    LevelManager* manager = LevelManager::sharedLevelManager();
    // Taken before the shapes change, to compare with the state after them.
    const int state = manager->gameState;
    checkAtEverySize(game, topmost<GameLayer>(), "a level");
    EXPECT_EQ(scenesearch::find<GameLayer>(), board) << "the board is laid out again, not rebuilt";
    EXPECT_EQ(manager->gameState, state) << "the level plays on";

    // At a new shape the pause button works where it now is.
    game.host().setFrameSize({2400, 1080});
    game.host().step();
    game.tap(board->getPauseMenu()->getChildren().front().get());
    // Gives the pause overlay time to open before it is looked for.
    game.host().runFor(0.7f);
    ASSERT_NE(board->getPauseOverlay(), nullptr);
    ASSERT_EQ(manager->gameState, kGameStatePaused);
    checkAtEverySize(game, topmost<PauseLayer>(), "the pause overlay");
    EXPECT_EQ(manager->gameState, kGameStatePaused) << "a paused level stays paused";

    game.host().pressKey(Key::KEY_BACK);
    game.host().runFor(0.5f);
    // Shows the result screen directly instead of playing the level to its end.
    engine::Director::getInstance()->replaceScene(NextLevelLayer::scene(false));
    ASSERT_TRUE(game.waitFor<NextLevelLayer>());
    checkAtEverySize(game, topmost<NextLevelLayer>(), "the result screen");
}

}  // namespace
