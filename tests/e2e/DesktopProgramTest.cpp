// The desktop program as a player runs it: real processes of the built binary.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TempDirectory.h"

namespace {

struct ProgramRun {
    int status = -1;
    std::string output;
};

// The program with `arguments`, its output and errors together.
ProgramRun run(const std::string& arguments, const std::string& environment = "")
{
    TempDirectory scratch;
    const std::string captured = scratch / "output.txt";
    const std::string command = "env SDL_AUDIODRIVER=dummy " + environment + " \"" GLINTRAIL_BINARY "\" " + arguments +
                                " >\"" + captured + "\" 2>&1";
    ProgramRun result;
    const int status = std::system(command.c_str());
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(captured);
    std::stringstream text;
    text << file.rdbuf();
    result.output = text.str();
    return result;
}

// Width and height of a PNG, or 0 x 0.
std::pair<int, int> pictureSize(const std::string& path)
{
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) {
        return {0, 0};
    }
    const std::pair<int, int> size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

TEST(DesktopProgramTest, TheSixthLaunchCountsSix)
{
    TempDirectory data;
    ProgramRun last;
    for (int launch = 1; launch <= 6; ++launch) {
        last = run("--headless --frames 2 --data-dir " + data.path());
        ASSERT_EQ(last.status, 0) << last.output;
    }
    EXPECT_NE(last.output.find("launch count: 6"), std::string::npos) << last.output;
}

TEST(DesktopProgramTest, AHeadlessRunReachesTheMainMenuAndSavesItsLastFrame)
{
    TempDirectory data;
    const std::string shot = data / "menu.png";
    const ProgramRun menu = run("--headless --frames 200 --data-dir " + data.path() + " --screenshot " + shot);
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_NE(menu.output.find("LayerWelcome scene = "), std::string::npos);
    EXPECT_EQ(pictureSize(shot), std::make_pair(1280, 720));
    EXPECT_TRUE(std::filesystem::exists(data / "UserDefault.db"));
}

TEST(DesktopProgramTest, WithoutADataDirectoryTheStoreGoesUnderTheXdgDataDirectory)
{
    TempDirectory home;
    const ProgramRun quick = run("--headless --frames 2", "XDG_DATA_HOME=" + home.path());
    ASSERT_EQ(quick.status, 0) << quick.output;
    EXPECT_TRUE(std::filesystem::exists(home / "fernquill/glintrail/UserDefault.db"));
}

TEST(DesktopProgramTest, TheWindowOpensAsItWasLeft)
{
    TempDirectory data;
    const std::string window = "SDL_VIDEODRIVER=dummy";
    ASSERT_EQ(run("--frames 3 --size 900x600 --data-dir " + data.path(), window).status, 0);
    const std::string shot = data / "window.png";
    const ProgramRun again = run("--frames 3 --data-dir " + data.path() + " --screenshot " + shot, window);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(pictureSize(shot), std::make_pair(900, 600));
}

TEST(DesktopProgramTest, BadServerSettingsAreRefused)
{
    EXPECT_EQ(run("--service-host 'bad host'").status, 2);
    EXPECT_EQ(run("--web-api file:///etc/passwd").status, 2);
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--data-dir", "--assets", "--service-host", "--web-api", "--size", "--fullscreen"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
