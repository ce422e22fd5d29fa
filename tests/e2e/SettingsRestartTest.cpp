// The settings panel across a restart of the real program: a windowed game on a virtual display
// is given keys as a player types them, then a second launch on the same data directory starts
// with what the panel chose.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/TempDirectory.h"
#include "support/WaitUntil.h"
#include "support/XvfbDisplay.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

int shell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(SettingsRestartTest, WhatThePanelChoseIsThereAtTheNextLaunch)
{
    if (shell("command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xdotool is not installed";
    }
    XvfbDisplay display;
    if (display.name().empty()) {
        GTEST_SKIP() << "Xvfb cannot be started";
    }
    TempDirectory data;
    const std::string env = "DISPLAY=" + display.name() + " SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software";
    const auto logged = [&](const std::string& line) {
        return readFile(data / "first.txt").find(line) != std::string::npos;
    };

    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        const std::string command = "exec env " + env +
                                    " \"" GLINTRAIL_BINARY "\" --verbose --frames 360000 --data-dir \"" + data.path() +
                                    "\" >\"" + (data / "first.txt") + "\" 2>&1";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    const std::string xdotool = "env DISPLAY=" + display.name() + " xdotool ";
    ASSERT_TRUE(waitUntil([&] { return logged("LayerWelcome scene = "); }, 60.0)) << readFile(data / "first.txt");
    // No window manager runs here: the game's window gets the keyboard by hand.
    ASSERT_EQ(shell("w=$(" + xdotool + "search --sync --name Glintrail | tail -1) && " + xdotool + "windowfocus $w"),
              0);
    // Keys typed while the menu still fades in are dropped: Tab until one arrives, counting them.
    const std::string tabSeen = "onKeyPressed! code=107";
    const auto tabsSeen = [&] {
        const std::string log = readFile(data / "first.txt");
        int count = 0;
        for (std::size_t at = log.find(tabSeen); at != std::string::npos; at = log.find(tabSeen, at + 1)) {
            ++count;
        }
        return count;
    };
    ASSERT_TRUE(waitUntil([&] { return tabsSeen() > 0; }, 60.0,
                          [&] {
                              shell(xdotool + "key Tab");
                              std::this_thread::sleep_for(std::chrono::milliseconds(300));
                          }))
        << readFile(data / "first.txt");
    // Back to the first button and once more round to the gear (the menu's last button); music
    // down three steps, effects down one, colour symbols on, past fullscreen to vsync and on, close.
    std::string keys = "key --delay 150";
    for (int i = 0; i <= tabsSeen(); ++i) {
        keys += " shift+Tab";
    }
    keys += " Return Left Left Left Down Left Down Return Down Down Return Escape";
    EXPECT_EQ(shell(xdotool + keys), 0);
    // Escape, the last key, has reached the panel: every choice before it is made.
    EXPECT_TRUE(waitUntil([&] { return logged("onKeyPressed! code=6"); }, 60.0)) << readFile(data / "first.txt");
    kill(game, SIGTERM);
    int status = 0;
    waitpid(game, &status, 0);

    const std::string again = data / "second.txt";
    ASSERT_EQ(shell("env SDL_AUDIODRIVER=dummy \"" GLINTRAIL_BINARY "\" --verbose --headless --frames 2 --data-dir \"" +
                    data.path() + "\" >\"" + again + "\" 2>&1"),
              0);
    const std::string second = readFile(again);
    EXPECT_NE(second.find("settings: music volume 0.7, effects volume 0.9, colour symbols on, vsync on"),
              std::string::npos)
        << "first run:\n"
        << readFile(data / "first.txt") << "\nsecond run:\n"
        << second;
}
