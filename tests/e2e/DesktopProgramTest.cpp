// The desktop program as a player runs it: real processes of the built binary.

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "support/FullDisk.h"
#include "support/TempDirectory.h"
#include "support/WaitUntil.h"
#include "support/XvfbDisplay.h"

namespace {

// A status of -1 stands for a run whose shell did not exit normally, so it matches none of the
// codes 0, 1 and 2 that the tests expect.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// The program with `arguments`, its output and errors together; `environment` may unset
// variables too ("-u HOME").
ProgramRun run(const std::string& arguments, const std::string& environment = "",
               const std::string& workingDirectory = "")
{
    // The capture file gets a directory of its own, so a test that checks that its working
    // directory stays empty does not find the output there.
    TempDirectory scratch;
    const std::string captured = scratch / "output.txt";
    // The && matters: if the cd fails, the program is not started in some other directory, and the
    // shell returns the failure of the cd instead.
    const std::string enter = workingDirectory.empty() ? std::string() : "cd \"" + workingDirectory + "\" && ";
    // The order is fixed by env: options such as -u must come before the assignments, and the
    // program after both. Arguments and environment go in unquoted so the shell splits them into
    // words, which means a value with a space has to bring its own quotes. The dummy audio driver
    // lets the program run without a sound device. The output file is named before 2>&1, because
    // errors are sent to wherever output points at that moment.
    const std::string command = enter + "env " + environment + " SDL_AUDIODRIVER=dummy \"" GLINTRAIL_BINARY "\" " +
                                arguments + " >\"" + captured + "\" 2>&1";
    ProgramRun result;
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code: an exit with 2 arrives as 0x200 and is
    // unpacked to 2 here.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream file(captured);
    std::stringstream text;
    text << file.rdbuf();
    result.output = text.str();
    return result;
}

// A file that cannot be opened reads as an empty text. A search for an expected line then fails as
// it would on a file without that line, so callers need no separate check that the file exists.
std::string readText(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Width and height of a PNG, or 0 x 0.
std::pair<int, int> pictureSize(const std::string& path)
{
    SDL_Surface* picture = IMG_Load(path.c_str());
    if (!picture) {
        return {0, 0};
    }
    // Width and height are copied out first, since they live in the surface that the next line
    // frees.
    const std::pair<int, int> size{picture->w, picture->h};
    SDL_FreeSurface(picture);
    return size;
}

// Six separate processes share one data directory and no memory, so the count can reach 6 only if
// each launch reads what the one before stored. The log is replaced at each start, so the line
// found belongs to the sixth run.
TEST(DesktopProgramTest, TheSixthLaunchCountsSix)
{
    TempDirectory data;
    ProgramRun last;
    for (int launch = 1; launch <= 6; ++launch) {
        last = run("--headless --frames 2 --data-dir " + data.path());
        ASSERT_EQ(last.status, 0) << last.output;
    }
    EXPECT_NE(readText(data / "glintrail.log").find("launch count: 6"), std::string::npos);
}

TEST(DesktopProgramTest, AHeadlessRunReachesTheMainMenuAndSavesItsLastFrame)
{
    TempDirectory data;
    const std::string shot = data / "menu.png";
    // No --size is given, so the picture also shows the default frame of 1280 x 720. The 200
    // frames leave room for the loading screen before the menu appears.
    const ProgramRun menu = run("--headless --frames 200 --data-dir " + data.path() + " --screenshot " + shot);
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_NE(readText(data / "glintrail.log").find("LayerWelcome scene = "), std::string::npos);
    EXPECT_EQ(pictureSize(shot), std::make_pair(1280, 720));
    EXPECT_TRUE(std::filesystem::exists(data / "UserDefault.db"));
}

TEST(DesktopProgramTest, TheTerminalGetsWarningsOnlyUnlessVerboseAndTheLogFileKeepsEveryLine)
{
    const char* rollIn = "ballRollingNum=";
    TempDirectory data;
    const ProgramRun verbose = run("--headless --verbose --level 1 --frames 120 --data-dir " + data.path());
    ASSERT_EQ(verbose.status, 3) << "still playing\n" << verbose.output;
    EXPECT_NE(verbose.output.find(rollIn), std::string::npos) << "--verbose prints the roll-in lines headless too";

    const ProgramRun windowed = run("--level 1 --frames 120 --data-dir " + data.path(), "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(windowed.status, 0) << windowed.output;
    EXPECT_EQ(windowed.output.find(rollIn), std::string::npos) << windowed.output.substr(0, 2000);
    EXPECT_EQ(windowed.output.find("packageName is empty"), std::string::npos);
    EXPECT_NE(readText(data / "glintrail.log").find(rollIn), std::string::npos) << "the log file has them";
    EXPECT_NE(readText(data / "glintrail.log.1").find(rollIn), std::string::npos) << "the run before, kept";

    const ProgramRun menu = run("--frames 200 --data-dir " + data.path(), "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(menu.status, 0) << menu.output;
    EXPECT_EQ(menu.output, "") << "a plain run of the whole game to its menu says nothing on the terminal";
}

TEST(DesktopProgramTest, TheMainMenuIsPicturedAtEveryWindowShape)
{
    // The software renderer draws screenshots; the menu's mirrored scenery reaches far past a 4:3
    // frame, which once crashed it.
    for (const auto& [size, width, height] : {std::tuple{"1024x768", 1024, 768}, std::tuple{"1000x750", 1000, 750},
                                              std::tuple{"2400x1080", 2400, 1080}, std::tuple{"720x1280", 720, 1280}}) {
        // A new directory for each size keeps a window size stored by the last round, or its
        // picture, from deciding this one.
        TempDirectory data;
        const std::string shot = data / "menu.png";
        const ProgramRun menu = run(std::string("--headless --frames 120 --size ") + size + " --data-dir " +
                                    data.path() + " --screenshot " + shot);
        ASSERT_EQ(menu.status, 0) << size << "\n" << menu.output;
        EXPECT_EQ(pictureSize(shot), std::make_pair(width, height)) << size;
    }
}

TEST(DesktopProgramTest, LevelRunsTakeTheFrameSizeAskedFor)
{
    TempDirectory data;
    const std::string headless = data / "headless.png";
    const ProgramRun board = run("--headless --level 3 --frames 30 --size 2400x1080 --data-dir " + data.path() +
                                 " --screenshot " + headless);
    ASSERT_EQ(board.status, 3) << "still playing\n" << board.output;
    EXPECT_EQ(pictureSize(headless), std::make_pair(2400, 1080));
    const std::string windowed = data / "window.png";
    const ProgramRun window =
        run("--level 3 --frames 3 --size 1024x768 --data-dir " + data.path() + " --screenshot " + windowed,
            "SDL_VIDEODRIVER=dummy");
    ASSERT_EQ(window.status, 0) << window.output;
    EXPECT_EQ(pictureSize(windowed), std::make_pair(1024, 768));
}

TEST(DesktopProgramTest, WithoutADataDirectoryTheStoreGoesUnderTheXdgDataDirectory)
{
    TempDirectory home;
    // The program gets no --data-dir here, so the place comes from the environment alone. The
    // variable names the base directory, and the game adds its own two folders below it.
    const ProgramRun quick = run("--headless --frames 2", "XDG_DATA_HOME=" + home.path());
    ASSERT_EQ(quick.status, 0) << quick.output;
    EXPECT_TRUE(std::filesystem::exists(home / "fernquill/glintrail/UserDefault.db"));
}

TEST(DesktopProgramTest, TheWindowOpensAsItWasLeft)
{
    TempDirectory data;
    const std::string window = "SDL_VIDEODRIVER=dummy";
    // This run exists to leave a size behind. The next one names no size, so 900 x 600 can come
    // only from the data directory; with nothing remembered the picture would have another size.
    ASSERT_EQ(run("--frames 3 --size 900x600 --data-dir " + data.path(), window).status, 0);
    const std::string shot = data / "window.png";
    const ProgramRun again = run("--frames 3 --data-dir " + data.path() + " --screenshot " + shot, window);
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(pictureSize(shot), std::make_pair(900, 600));
}

// Refused settings end with status 2, while a data or asset folder that cannot be used ends with 1
// in the tests below. Help is a success and ends with 0.
TEST(DesktopProgramTest, BadServerSettingsAreRefused)
{
    // The single quotes are for the shell: they keep the space inside one argument, so the program
    // sees a host name containing a space, not two arguments.
    EXPECT_EQ(run("--service-host 'bad host'").status, 2);
    EXPECT_EQ(run("--web-api file:///etc/passwd").status, 2);
    const ProgramRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--data-dir", "--assets", "--service-host", "--web-api", "--size", "--fullscreen"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

// A path that does not exist makes is_empty throw, so a vanished directory fails the test instead
// of counting as empty.
bool isEmptyDirectory(const std::string& path)
{
    return std::filesystem::is_empty(path);
}

TEST(DesktopProgramTest, AnUnusableDataDirectoryIsAClearErrorAndNothingIsWrittenElsewhere)
{
    // The program is started inside the first directory, which must stay empty. The obstacles are
    // kept in the second, so they do not disturb that check.
    TempDirectory here;
    TempDirectory places;
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // run meets it. As a regular file it cannot have a directory below it.
    std::ofstream(places / "file") << "in the way";
    struct Case {
        std::string arguments;
        std::string environment;
    };
    // Each case blocks the directory differently: a place where none can be made, a parent that is
    // a file, one name of 300 characters where Linux file systems commonly allow 255, a path too
    // long as a whole, no home at all, an empty XDG_DATA_HOME that counts as unset, and relative
    // values that are not accepted. The / of TempDirectory binds tighter than +, so the path is
    // joined before the option is put in front.
    const Case cases[] = {
        {"--data-dir /proc/glintrail-data", ""},  // cannot be made, even by root
        {"--data-dir " + places / "file/data", ""},
        {"--data-dir " + places / std::string(300, 'd'), ""},
        {"--data-dir " + places.path() + "/" +
             [] {
                 std::string deep;
                 // 40 names of 120 characters and a slash make 4840 characters, beyond the 4096
                 // that Linux takes for a path, while each single name stays within its own limit.
                 for (int i = 0; i < 40; ++i) {
                     deep += std::string(120, 'p') + "/";
                 }
                 return deep;
             }(),
         ""},
        {"", "-u HOME -u XDG_DATA_HOME"},
        {"", "-u HOME XDG_DATA_HOME="},
        {"", "HOME=relative XDG_DATA_HOME=also-relative"},
    };
    for (const Case& c : cases) {
        // Starting in the watched directory means that a fallback to a relative path would leave
        // something there to be found.
        const ProgramRun refused = run("--headless --frames 2 " + c.arguments, c.environment, here.path());
        EXPECT_EQ(refused.status, 1) << c.arguments << c.environment << "\n" << refused.output;
        EXPECT_NE(refused.output.find("data directory"), std::string::npos) << refused.output;
        EXPECT_TRUE(isEmptyDirectory(here.path())) << c.arguments << c.environment;
    }
}

TEST(DesktopProgramTest, AHeadlessRunThatCannotSaveSaysWhereAndWhyAndFails)
{
    TempDirectory data;
    std::filesystem::create_directory(data / "UserDefault.db");
    for (const char* arguments : {"--headless --frames 30", "--headless --level 1 --autoplay --seed 3"}) {
        const ProgramRun refused = run(std::string(arguments) + " --data-dir " + data.path());
        EXPECT_EQ(refused.status, 1) << arguments << "\n" << refused.output;
        EXPECT_NE(refused.output.find("glintrail: Progress cannot be saved: the save file in " + data.path()),
                  std::string::npos)
            << refused.output;
        EXPECT_EQ(refused.output.find("won"), std::string::npos) << refused.output;
    }
}

TEST(DesktopProgramTest, AHeadlessLevelOnAFullDiskSaysItCannotSaveAndFails)
{
    TempDirectory data;
    if (mount("tmpfs", data.path().c_str(), "tmpfs", 0, "size=2m") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno) << "); this test needs root";
    }
    const ProgramRun first = run("--headless --frames 30 --data-dir " + data.path());
    ASSERT_EQ(first.status, 0) << first.output;
    fillDisk(data / "filler");
    const ProgramRun full = run("--headless --level 1 --autoplay --seed 1 --data-dir " + data.path());
    EXPECT_EQ(full.status, 1) << full.output;
    // The shared memory of the store's log needs room too: a disk full before the launch is one
    // the store cannot be opened on.
    EXPECT_NE(full.output.find("glintrail: Progress cannot be saved: the save file in " + data.path()),
              std::string::npos)
        << full.output;
    EXPECT_EQ(std::count(full.output.begin(), full.output.end(), '\n') < 12, true) << full.output;
    umount2(data.path().c_str(), MNT_DETACH);
}

TEST(DesktopProgramTest, AnEmptyXdgDataHomeMeansTheHomesLocalShare)
{
    TempDirectory home;
    // The space after the equals sign ends the value, so the variable is set but empty, which
    // differs from unsetting it. The store must then land below HOME.
    const ProgramRun quick = run("--headless --frames 2", "HOME=" + home.path() + " XDG_DATA_HOME=");
    ASSERT_EQ(quick.status, 0) << quick.output;
    EXPECT_TRUE(std::filesystem::exists(home / ".local/share/fernquill/glintrail/UserDefault.db"));
}

std::filesystem::perms permissionsOf(const std::string& path)
{
    return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
}

TEST(DesktopProgramTest, TheFoldersTheGameMakesArePrivateAndTheLogMovesToTheStateDirectory)
{
    TempDirectory home;
    const std::string environment = "HOME=" + home.path() + " XDG_DATA_HOME= XDG_STATE_HOME=";
    // An earlier version's data folder, with its logs in it and its mode as it was made.
    const std::string data = home / ".local/share/fernquill/glintrail";
    std::filesystem::create_directories(data);
    std::filesystem::permissions(data, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                           std::filesystem::perms::others_exec);
    std::ofstream(data + "/glintrail.log") << "the last run\n";
    std::ofstream(data + "/glintrail.log.1") << "the run before\n";

    const ProgramRun quick = run("--headless --frames 2", environment);
    ASSERT_EQ(quick.status, 0) << quick.output;
    const std::string state = home / ".local/state/fernquill/glintrail";
    EXPECT_NE(readText(state + "/glintrail.log").find("launch count: 1"), std::string::npos) << "this run's log";
    EXPECT_EQ(readText(state + "/glintrail.log.1"), "the last run\n");
    EXPECT_EQ(readText(state + "/glintrail.log.2"), "the run before\n");
    EXPECT_FALSE(std::filesystem::exists(data + "/glintrail.log"));
    EXPECT_FALSE(std::filesystem::exists(data + "/glintrail.log.1"));
    for (const std::string& made : {home / ".local/state", state}) {
        EXPECT_EQ(permissionsOf(made), std::filesystem::perms::owner_all) << made;
    }
    EXPECT_EQ(permissionsOf(data), std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                       std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                       std::filesystem::perms::others_exec)
        << "a folder that was there keeps its mode";

    TempDirectory fresh;
    ASSERT_EQ(run("--headless --frames 2", "HOME=" + fresh.path() + " XDG_DATA_HOME= XDG_STATE_HOME=").status, 0);
    for (const char* made : {".local", ".local/share", ".local/share/fernquill", ".local/share/fernquill/glintrail"}) {
        EXPECT_EQ(permissionsOf(fresh / made), std::filesystem::perms::owner_all) << made;
    }
}

// Taskbars and window switchers show the window's own icon, and match the window to the launcher
// entry by its class.
TEST(DesktopProgramTest, TheWindowCarriesTheGamesIconAndClass)
{
    const XvfbDisplay display;
    if (display.name().empty() || std::system("command -v xprop xwininfo >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no Xvfb, xprop or xwininfo";
    }
    TempDirectory data;
    const std::string command = "exec env DISPLAY=" + display.name() +
                                " SDL_AUDIODRIVER=dummy \"" GLINTRAIL_BINARY "\" --mute --data-dir " + data.path() +
                                " >/dev/null 2>&1";
    const char* shell[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t game = -1;
    ASSERT_EQ(posix_spawn(&game, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(shell), environ), 0);
    const auto endGame = [](pid_t* pid) {
        kill(*pid, SIGKILL);
        waitpid(*pid, nullptr, 0);
    };
    const std::unique_ptr<pid_t, decltype(endGame)> running(&game, endGame);
    TempDirectory scratch;
    const std::string properties = scratch / "properties.txt";
    const std::string xprop = "w=$(env DISPLAY=" + display.name() +
                              " xwininfo -root -tree | awk '/\"Glintrail\"/ {print $1; exit}') && [ -n \"$w\" ] && env "
                              "DISPLAY=" +
                              display.name() + " xprop -id $w _NET_WM_ICON WM_CLASS >\"" + properties + "\" 2>&1";
    const bool shown = waitUntil(
        [&] {
            return std::system(xprop.c_str()) == 0 &&
                   readText(properties).find("Icon (128 x 128)") != std::string::npos;
        },
        60.0, [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
    EXPECT_TRUE(shown) << readText(properties).substr(0, 300);
    EXPECT_NE(readText(properties).find("WM_CLASS(STRING) = \"glintrail\""), std::string::npos)
        << "the launcher entry's StartupWMClass";
}

TEST(DesktopProgramTest, ARelativeDataDirectoryIsTakenFromTheWorkingDirectoryForEveryLookUp)
{
    TempDirectory here;
    // The name is resolved against the directory the program starts in. The log check below wants
    // the absolute form of the path, so that later look-ups do not depend on a relative name.
    const ProgramRun quick = run("--headless --frames 2 --data-dir saves", "", here.path());
    ASSERT_EQ(quick.status, 0) << quick.output;
    EXPECT_TRUE(std::filesystem::exists(here / "saves/UserDefault.db"));
    // The downloaded assets are searched where they are kept, not under the asset root.
    EXPECT_NE(readText(here / "saves/glintrail.log").find("path=[" + here.path() + "/saves/orvTmpDir/]"),
              std::string::npos);
}

TEST(DesktopProgramTest, AMissingAssetFolderIsRefusedWithTheFolderSearched)
{
    TempDirectory data;
    const ProgramRun refused = run("--headless --frames 2 --assets /nonexistent/pack --data-dir " + data.path());
    EXPECT_EQ(refused.status, 1) << refused.output;
    // The folder is expected with a closing slash although the argument had none: the message
    // shows the path in the form used for the search.
    EXPECT_NE(refused.output.find("/nonexistent/pack/"), std::string::npos) << refused.output;
}

TEST(DesktopProgramTest, ASecondGameOnTheSameDataDirectorySaysSoAndLeavesTheFirstAlone)
{
    TempDirectory data;
    const std::string first = data / "first.txt";
    const std::string arguments = "--headless --realtime --frames 900 --data-dir " + data.path();
    const std::string command = "exec \"" GLINTRAIL_BINARY "\" " + arguments + " >\"" + first + "\" 2>&1";
    const char* shell[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t running = -1;
    ASSERT_EQ(posix_spawn(&running, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(shell), environ), 0);
    // Ended however the test ends.
    const auto endFirstGame = [](pid_t* pid) {
        if (*pid > 0) {
            kill(*pid, SIGKILL);
            int status = 0;
            waitpid(*pid, &status, 0);
            *pid = -1;
        }
    };
    const std::unique_ptr<pid_t, decltype(endFirstGame)> firstGame(&running, endFirstGame);

    // Wait for the first game to hold its lock.
    bool held = false;
    for (int attempt = 0; attempt < 200 && !held; ++attempt) {
        const int probe = ::open((data / "glintrail.lock").c_str(), O_RDONLY | O_CLOEXEC);
        if (probe >= 0) {
            held = ::flock(probe, LOCK_EX | LOCK_NB) != 0;
            ::close(probe);
        }
        if (!held) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ASSERT_TRUE(held);

    const ProgramRun second = run("--headless --frames 2 --data-dir " + data.path());
    EXPECT_EQ(second.status, 1) << second.output;
    EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;

    // Started from the desktop's menu, the second game has no terminal: it says so in a box.
    const XvfbDisplay display;
    if (display.name().empty() || std::system("command -v xdotool xwininfo >/dev/null 2>&1") != 0) {
        std::printf("no Xvfb, xdotool or xwininfo: the message box of a second windowed game is not checked\n");
    } else {
        TempDirectory scratch;
        const std::string boxed = scratch / "boxed.txt";
        const std::string windowed = "exec env DISPLAY=" + display.name() +
                                     " SDL_AUDIODRIVER=dummy \"" GLINTRAIL_BINARY "\" --data-dir " + data.path() +
                                     " >\"" + boxed + "\" 2>&1";
        const char* boxShell[] = {"/bin/sh", "-c", windowed.c_str(), nullptr};
        pid_t boxedGame = -1;
        ASSERT_EQ(posix_spawn(&boxedGame, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(boxShell), environ), 0);
        const std::unique_ptr<pid_t, decltype(endFirstGame)> boxedGameHolder(&boxedGame, endFirstGame);
        // The box is the only window on its display (named in UTF-8, which only xwininfo matches);
        // Return presses its button.
        const std::string box = "w=$(env DISPLAY=" + display.name() +
                                " xwininfo -root -tree | awk '/\"Glintrail\"/ {print $1; exit}') && [ -n \"$w\" ]";
        EXPECT_TRUE(waitUntil([&] { return std::system((box + " 2>/dev/null").c_str()) == 0; }, 60.0));
        int status = 0;
        const bool closed = waitUntil(
            [&] {
                std::system(
                    (box + " && env DISPLAY=" + display.name() + " xdotool key --window $w Return >/dev/null 2>&1")
                        .c_str());
                return waitpid(boxedGame, &status, WNOHANG) == boxedGame;
            },
            60.0, [] { std::this_thread::sleep_for(std::chrono::milliseconds(200)); });
        ASSERT_TRUE(closed) << readText(boxed);
        boxedGame = -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << readText(boxed);
        EXPECT_NE(readText(boxed).find("already running"), std::string::npos) << readText(boxed);
    }

    endFirstGame(&running);
    // The lock goes with its process: the next game starts.
    EXPECT_EQ(run("--headless --frames 2 --data-dir " + data.path()).status, 0);
}

}  // namespace
