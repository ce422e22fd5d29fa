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
#include "FullPathSteps.h"
#include "engine/ui/Menu.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/LayerLoading.h"
#include "screens/NextLevelLayer.h"
#include "support/TempDirectory.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

using namespace fullpath;

// Runs the restarted game's checks as a new process, on the same data directory.
int runAgain(const std::vector<std::string>& environment)
{
    std::vector<std::string> arguments = {GLINTRAIL_RESTARTED_GAME};
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    for (char** variable = environ; *variable; ++variable) {
        variables.emplace_back(*variable);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, GLINTRAIL_RESTARTED_GAME, nullptr, nullptr, argv.data(), envp.data()) != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FullPath, FromLaunchToTheSecondLevelAndBackAfterARestart)
{
    TempDirectory data;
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
            AutoPlayer bot;
            ASSERT_TRUE(game.waitFor<NextLevelLayer>(60 * 60 * 10)) << "the bot plays level 1 to its end";
        }
        auto* result = scenesearch::find<NextLevelLayer>();
        ASSERT_TRUE(result->isWin());
        EXPECT_TRUE(game.host().countLogLinesContaining("ORVIAP->currentLevel: 2") > 0);
        EXPECT_EQ(settings().getLevelUnlocked(true), 2);
        gold = settings().getCurrentGold(true);

        // Next: the bottom button of the result column.
        auto* buttons = scenesearch::find<engine::Menu>(result);
        game.tap(buttons->getChildren().back().get());
        ASSERT_TRUE(game.waitFor<GameLayer>());
        EXPECT_EQ(LevelManager::sharedLevelManager()->currentLevel, 2);
    }
    EXPECT_EQ(runAgain({std::string(kDataDirVariable) + "=" + data.path() + "/",
                        std::string(kGoldVariable) + "=" + std::to_string(gold)}),
              0);
}

}  // namespace
