#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Base/ORVNumber.h"
#include "Data/ORVIAPHelper.h"
#include "ScreenFixture.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/LayerWelcome.h"
#include "screens/ShopLayer.h"

namespace {

// The same numbers index the stock and tag the panel's buttons. The shop's price buttons have tags
// of their own: 101 for the backward ball, 102 for the bomb and 103 for pause.
constexpr int kBackward = 4;
constexpr int kBomb = 3;
constexpr int kPause = 2;
constexpr int kMatchAll = 5;
constexpr BallType kBombType = kBallTypeBomb;

orvgames::ORVIAPHelper& stock()
{
    return *orvgames::ORVIAPHelper::getInstance();
}

// A new player starts with a few of each; these tests decide the stock themselves.
void setStock(int type, int count)
{
    // The call takes a difference: to get from 3 to 1 it adds -2.
    stock().addFunctionBallNum(type, count - stock().getFunctionBallNum(type));
}

void emptyAllStocks()
{
    for (int type = 2; type <= 11; ++type) {
        setStock(type, 0);
    }
}

// Searches depth first, starting with the root itself, and returns null when no menu item has the
// tag. Nodes of other kinds are passed over even if their tag matches. The root must not be null.
engine::MenuItem* button(engine::Node* root, int tag)
{
    if (auto* item = dynamic_cast<engine::MenuItem*>(root); item && item->getTag() == tag) {
        return item;
    }
    for (const auto& child : root->getChildren()) {
        if (engine::MenuItem* found = button(child.get(), tag)) {
            return found;
        }
    }
    return nullptr;
}

class ShopTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        emptyAllStocks();
    }
    ShopLayer* openShop()
    {
        engine::Scene* scene = engine::Scene::create();
        ShopLayer* shop = ShopLayer::create();
        scene->addChild(shop);
        show(scene);
        return shop;
    }
};

TEST_F(ShopTest, TooLittleGoldIsRefusedWithADeadClickAShakeAndANote)
{
    settings().setCurrentGold(24);
    ShopLayer* shop = openShop();
    engine::MenuItem* price = button(shop, 101);
    const engine::Vec2 place = price->getPosition();
    const engine::Vec2 readout = shop->getGoldCounter()->getPosition();
    EXPECT_FALSE(shop->getRefusalNote()->isVisible());
    tap(price);
    EXPECT_TRUE(shop->getRefusalNote()->isVisible());
    EXPECT_EQ(shop->getRefusalNote()->getString(), "Not enough gold");
    EXPECT_NE(shop->getGoldCounter()->getNumberOfRunningActions(), 0u) << "the gold readout shakes";
    EXPECT_EQ(settings().getCurrentGold(true), 24);
    EXPECT_EQ(stock().getFunctionBallNum(kBackward), 0);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 1u);
    EXPECT_EQ(effectsNamed(ShopLayer::kRefusalSound), 1u);
    EXPECT_EQ(effectsNamed("sound/addcoin.mp3"), 0u) << "no coin sound: no gold moved";
    EXPECT_NE(price->getNumberOfRunningActions(), 0u) << "the button shakes";
    host().runFor(0.3f);
    EXPECT_EQ(price->getPosition(), place) << "and settles where it was";
    EXPECT_EQ(shop->getGoldCounter()->getPosition(), readout);
    EXPECT_EQ(shop->getGoldCounter()->getLastNumber(), 24);
    host().runFor(2.0f);
    EXPECT_FALSE(shop->getRefusalNote()->isVisible()) << "the note goes after a moment";

    settings().setCurrentGold(15);
    tap(button(shop, 103));
    EXPECT_EQ(effectsNamed(ShopLayer::kRefusalSound), 1u) << "enough for a pause ball: bought, not refused";
    EXPECT_EQ(shop->getGoldCounter()->getLastNumber(), 0);
}

TEST_F(ShopTest, EveryKindOnSaleSaysInOneLineWhatItDoes)
{
    ShopLayer* shop = openShop();
    std::vector<std::string> lines;
    for (const auto& child : shop->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label != shop->getRefusalNote()) {
            lines.push_back(label->getString());
            EXPECT_LE(label->getContentSize().width * label->getScaleX(), 154.0f) << label->getString();
        }
    }
    std::vector<std::string> expected;
    for (const powerups::PowerUp* sold : powerups::inPanelOrder()) {
        expected.push_back(sold->description);
        EXPECT_GT(std::string(sold->description).size(), 0u);
    }
    EXPECT_EQ(lines, expected);
}

TEST_F(ShopTest, ExactlyThePriceBuysOneAndThePanelShowsIt)
{
    settings().setCurrentGold(25);
    ShopLayer* shop = openShop();
    auto* panel = find<LayerFunctionBallPanel>(shop);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getBallMenu()->getChildrenCount(), 0u);

    tap(button(shop, 102));
    EXPECT_EQ(settings().getCurrentGold(true), 0);
    EXPECT_EQ(stock().getFunctionBallNum(kBomb), 1);
    EXPECT_EQ(shop->getGoldCounter()->getLastNumber(), 0);
    // Looked up afresh, in case the purchase has replaced the panel.
    panel = find<LayerFunctionBallPanel>(shop);
    EXPECT_NE(button(panel->getBallMenu(), kBomb), nullptr);
}

// The child buys, reports through the pipe and waits; the parent kills it and reopens the store.
// SIGKILL cannot be caught, so no destructor or exit handler gets to save anything late, and what
// is found was written by the purchase itself.
TEST_F(ShopTest, APurchaseKilledRightAfterItIsMadeKeepsTheGoldAndTheBallTogether)
{
    settings().setCurrentGold(100);
    restart();  // the child opens the store itself: a connection must not cross a fork
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        ShopLayer* shop = openShop();
        tap(button(shop, 103));  // Pause, for 15
        const char done = 1;
        if (write(report[1], &done, 1) != 1) {
            // _exit skips the test runner's clean-up, which belongs to the parent.
            _exit(2);
        }
        // The child must not return from here, or it would go on running tests as a second runner.
        for (;;) {
            pause();
        }
    }
    // With the parent's write end closed, read returns 0 if the child dies early; left open, it
    // would wait for ever.
    close(report[1]);
    char done = 0;
    ASSERT_EQ(read(report[0], &done, 1), 1);
    close(report[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    restart();
    // 100 less 15 and one ball: both halves of the purchase are there.
    EXPECT_EQ(settings().getCurrentGold(true), 85);
    EXPECT_EQ(stock().getFunctionBallNum(kPause), 1);
}

TEST_F(ShopTest, APanelButtonInsideTheShopOnlyClicks)
{
    setStock(kBomb, 2);
    ShopLayer* shop = openShop();
    auto* panel = find<LayerFunctionBallPanel>(shop);
    tap(button(panel->getBallMenu(), kBomb));
    EXPECT_EQ(stock().getFunctionBallNum(kBomb), 2);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 1u);
}

TEST_F(ShopTest, CloseAndTheBackKeyRemoveTheShopOnly)
{
    show(LayerWelcome::scene());
    auto* menu = find<LayerWelcome>();
    menu->menuShopCallback(nullptr);
    host().step();
    ASSERT_NE(find<ShopLayer>(), nullptr);
    host().pressKey(Key::KEY_BACK);
    EXPECT_EQ(find<ShopLayer>(), nullptr);
    // The destructor's log line shows that the shop was freed, not just detached.
    EXPECT_TRUE(logged("~ShopLayer is invoked!"));
    EXPECT_FALSE(logged("ORVGAMES: ORVBridge::exit called!")) << "the main menu does not hear that back key";

    menu->menuShopCallback(nullptr);
    host().step();
    // The close button is 378 right of the centre and 231 above it, at (1018, 591) in the 1280 x
    // 720 area.
    host().tap(find<ShopLayer>()->getVisibleCenter() + engine::Vec2{378, 231});
    EXPECT_EQ(find<ShopLayer>(), nullptr);
}

// The panel on a board whose level is built, as the game scene shows it.
class BallPanelTest : public ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        emptyAllStocks();
        board = GameLayer::createBoard();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(board);
        show(scene);
        LevelManager* manager = LevelManager::sharedLevelManager();
        manager->attachScene(board);
        manager->initLevel();
        host().step();
        if (!manager->shooter->currentBall) {
            Ball* ball = Ball::createWithType(kBallTypeRed);
            board->addChild(ball, 300);
            manager->shooter->currentBall = ball;
        }
    }
    LayerFunctionBallPanel* addPanel()
    {
        LayerFunctionBallPanel* panel = LayerFunctionBallPanel::create(2);
        board->addChild(panel, 598);
        host().step();
        return panel;
    }
    static Ball* loaded() { return LevelManager::sharedLevelManager()->shooter->currentBall; }

    GameLayer* board = nullptr;
};

TEST_F(BallPanelTest, UsingTheLastBombRemovesItsButtonAndTheRestCloseUp)
{
    for (int type : {kBomb, kPause, kMatchAll}) {
        setStock(type, 1);
    }
    LayerFunctionBallPanel* panel = addPanel();
    const engine::Vec2 bombAt = panel->getFunctionBallPosition(kBomb);
    const engine::Vec2 pauseAt = panel->getFunctionBallPosition(kPause);
    ASSERT_GT(bombAt.y, pauseAt.y) << "a column, top to bottom";

    tap(button(panel->getBallMenu(), kBomb));
    EXPECT_EQ(stock().getFunctionBallNum(kBomb), 0);
    EXPECT_EQ(button(panel->getBallMenu(), kBomb), nullptr);
    EXPECT_EQ(panel->getBallMenu()->getChildrenCount(), 2u);
    EXPECT_EQ(panel->getFunctionBallPosition(kBomb), engine::Vec2::ZERO);
    // Two buttons are centred where three were: each moves up by half a place.
    EXPECT_GT(panel->getFunctionBallPosition(kPause).y, pauseAt.y);
    EXPECT_EQ(loaded()->functionType, kBomb);
    EXPECT_EQ(loaded()->expires, 0.0f);
}

TEST_F(BallPanelTest, TheBoardsPanelTellsTheLevelWhereItsButtonsAre)
{
    setStock(kBomb, 1);
    LayerFunctionBallPanel* panel = addPanel();
    EXPECT_EQ(LevelManager::getFunctionBallPosition(kBombType), panel->getFunctionBallPosition(kBomb));
    EXPECT_NE(LevelManager::getFunctionBallPosition(kBombType), engine::Vec2::ZERO);
    board->removeChild(panel);
    EXPECT_EQ(LevelManager::getFunctionBallPosition(kBombType), engine::Vec2::ZERO);
}

TEST_F(BallPanelTest, LoadingOverAFunctionBallGivesTheOldOneBack)
{
    setStock(kBomb, 1);
    setStock(kPause, 1);
    LayerFunctionBallPanel* panel = addPanel();
    // The bomb stock goes from 1 to 0 here, and back to 1 when pause replaces the loaded bomb.
    tap(button(panel->getBallMenu(), kBomb));
    tap(button(panel->getBallMenu(), kPause));
    EXPECT_EQ(stock().getFunctionBallNum(kBomb), 1);
    EXPECT_EQ(stock().getFunctionBallNum(kPause), 0);
    EXPECT_EQ(loaded()->functionType, kPause);
}

TEST_F(BallPanelTest, AnEmptyStockOpensTheShopAndPausesTheLevel)
{
    setStock(kBomb, 1);
    LayerFunctionBallPanel* panel = addPanel();
    engine::MenuItem* bomb = button(panel->getBallMenu(), kBomb);
    // A type with no stock gets no button, so the stock is emptied after the panel has made one.
    setStock(kBomb, 0);
    tap(bomb);
    EXPECT_NE(find<ShopLayer>(board), nullptr);
    EXPECT_EQ(LevelManager::sharedLevelManager()->gameState, kGameStatePaused);
}

}  // namespace
