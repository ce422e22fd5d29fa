// The whole game from launch to result, through taps on the headless host, and a second
// process on the same data directory.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "GameSession.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/GameLayer.h"
#include "gameplay/LevelManager.h"
#include "screens/LayerLoading.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/ThemeItem.h"
#include "support/TempDirectory.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The first process hands its data directory and its gold to the second through these two
// variables.
constexpr const char* kDataDirVariable = "GLINTRAIL_E2E_DATA_DIR";
constexpr const char* kGoldVariable = "GLINTRAIL_E2E_GOLD";

orvgames::ORVUserDefaultManager& settings()
{
    return *orvgames::ORVUserDefaultManager::getInstance();
}

// The level card of `level` on the level select, or null.
engine::MenuItem* levelCard(int level)
{
    // The level select must be on stage already, as the result of the search is used without a
    // check. Cards sit two levels down, inside menus, and carry their level number as tag; the
    // cast passes over children that are not menu items.
    auto* screen = scenesearch::find<LevelSelectLayer>();
    for (const auto& menu : screen->getCardsLayer()->getChildren()) {
        for (const auto& child : menu->getChildren()) {
            if (auto* card = dynamic_cast<engine::MenuItem*>(child.get()); card && card->getTag() == level) {
                return card;
            }
        }
    }
    return nullptr;
}

// A locked level has an extra node in the cards layer, tagged with the level plus an offset so
// that it does not collide with the card's own tag. No such node means the level is open.
bool isLocked(int level)
{
    return scenesearch::find<LevelSelectLayer>()->getCardsLayer()->getChildByTag(
               level + LevelSelectLayer::kLockTagOffset) != nullptr;
}

// From the main menu to the level select of theme 1, by taps.
void openThemeOne(GameSession& game)
{
    // A failed ASSERT ends just this helper, not the test that called it.
    auto* menu = scenesearch::find<LayerWelcome>();
    game.host().tap(menu->getVisibleCenter() + engine::Vec2{15, -65});
    ASSERT_TRUE(game.waitFor<LayerThemeSelect>());
    auto* themes = scenesearch::find<LayerThemeSelect>();
    auto* card = static_cast<ThemeItem*>(themes->getPagesLayer()->getChildByTag(1));
    // The tap goes to the menu item inside the card, because a tap lands on the centre of the node
    // it is given.
    game.tap(scenesearch::find<engine::MenuItem>(card));
    ASSERT_TRUE(game.waitFor<LevelSelectLayer>());
}

// Runs this test program again, as a new process, on the same data directory.
int runAgain(const std::string& filter, const std::vector<std::string>& environment)
{
    // The strings are held in vectors because posix_spawn wants pointers to writable text, which
    // must stay valid until the call.
    std::vector<std::string> arguments = {"/proc/self/exe", "--gtest_filter=" + filter};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // The given variables come before the inherited ones, so a look-up that takes the first match
    // finds them even if a name occurs twice.
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable; ++variable) {
        variables.emplace_back(*variable);
    }
    // Pointers are collected once the list is complete, since adding strings can move the earlier
    // ones. The null at the end marks where the list stops.
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FullPath, FromLaunchToTheSecondLevelAndBackAfterARestart)
{
    TempDirectory data;
    // Gold is declared outside the inner block because it outlives the session: the block must
    // close first, so that the second process finds the directory as a finished game leaves it.
    int gold = 0;
    {
        GameSession game(data.path() + "/");
        game.host().step();
        ASSERT_NE(scenesearch::find<LayerLoading>(), nullptr);
        const unsigned long launched = game.host().getFrameCount();
        ASSERT_TRUE(game.waitFor<LayerWelcome>());
        EXPECT_GE(game.host().getFrameCount() - launched, 60u) << "the loading screen shows for a second";

        openThemeOne(game);
        EXPECT_FALSE(isLocked(1));
        EXPECT_TRUE(isLocked(2));
        game.tap(levelCard(1));
        ASSERT_TRUE(game.waitFor<GameLayer>());
        EXPECT_EQ(LevelManager::sharedLevelManager()->currentLevel, 1);

        {
            // The bot lives in a block of its own, so it is gone before the test taps the result
            // screen. It gets 36000 frames, ten minutes of play at 60 frames a second.
            AutoPlayer bot;
            ASSERT_TRUE(game.waitFor<NextLevelLayer>(60 * 60 * 10)) << "the bot plays level 1 to its end";
        }
        auto* result = scenesearch::find<NextLevelLayer>();
        ASSERT_TRUE(result->isWin());
        EXPECT_TRUE(game.host().countLogLinesContaining("ORVIAP->currentLevel: 2") > 0);
        EXPECT_EQ(settings().getLevelUnlocked(true), 2);
        // Read after the win, so the amount includes what the level paid out.
        gold = settings().getCurrentGold(true);

        // Next: the bottom button of the result column.
        auto* buttons = scenesearch::find<engine::Menu>(result);
        game.tap(buttons->getChildren().back().get());
        ASSERT_TRUE(game.waitFor<GameLayer>());
        EXPECT_EQ(LevelManager::sharedLevelManager()->currentLevel, 2);
    }
    // The child exits with 0 when its test passes, but also when it is skipped, so both variables
    // have to reach it for this check to mean anything.
    EXPECT_EQ(runAgain("FullPath.RestartedGame", {std::string(kDataDirVariable) + "=" + data.path() + "/",
                                                  std::string(kGoldVariable) + "=" + std::to_string(gold)}),
              0);
}

// Only as the second process of the test above.
TEST(FullPath, RestartedGame)
{
    const char* data = std::getenv(kDataDirVariable);
    const char* gold = std::getenv(kGoldVariable);
    // In an ordinary run of all tests the variables are absent and there is no earlier game to
    // compare with.
    if (!data || !gold) {
        GTEST_SKIP() << "runs as the restarted game of FromLaunchToTheSecondLevelAndBackAfterARestart";
    }
    GameSession game(data);
    ASSERT_TRUE(game.waitFor<LayerWelcome>());
    EXPECT_EQ(settings().getLevelUnlocked(true), 2);
    EXPECT_EQ(settings().getCurrentGold(true), std::atoi(gold));
    openThemeOne(game);
    // Level 2 open and level 3 locked shows that exactly the progress of the first process came
    // back.
    EXPECT_FALSE(isLocked(2));
    EXPECT_TRUE(isLocked(3));
}

}  // namespace
