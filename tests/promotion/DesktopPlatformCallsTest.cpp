#include "platform/desktop/calls/DesktopPlatformCalls.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/UserDefault.h"
#include "platform/desktop/calls/DeviceId.h"
#include "platform/desktop/calls/HighScoreTable.h"
#include "support/TempDirectory.h"

namespace glintrail::desktop {

// Lives in the namespace of the type because GoogleTest finds PrintTo by argument-dependent
// lookup. It lets a failed comparison show score and date; the level is not printed.
void PrintTo(const HighScoreTable::Entry& entry, std::ostream* out)
{
    *out << entry.score << " (" << entry.date << ")";
}

}  // namespace glintrail::desktop

namespace {

using glintrail::desktop::DesktopCallsSettings;
using glintrail::desktop::DesktopPlatformCalls;
using glintrail::desktop::HighScoreTable;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty text, so a comparison with real content fails
    // without further checks.
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

class DesktopPlatformCallsTest : public ::testing::Test {
protected:
    // Settings that keep a test inside its own directory. The opener names a file that is not
    // there, so no browser can start, and the screen callbacks keep their defaults.
    DesktopCallsSettings settings() const
    {
        DesktopCallsSettings settings;
        settings.writableDirectory = directory.path() + "/";
        settings.openerProgram = directory / "no-opener";
        return settings;
    }

    TempDirectory directory;
};

TEST_F(DesktopPlatformCallsTest, ScreensTheDesktopDoesNotHaveLogOneLineAndDoNothingElse)
{
    DesktopPlatformCalls calls(settings());
    const char* noArgument[] = {
        "CPP_startBanner",    "CPP_showBanner", "CPP_hideBanner", "CPP_showOfferWall", "CPP_googlePlayServiceSignIn",
        "CPP_showAchievement"};
    for (const char* name : noArgument) {
        // A new capture for each call, so the expected single line belongs to that call alone.
        LogCapture log;
        calls.callStaticJavaFunctionByName(name);
        EXPECT_THAT(log.lines(), SizeIs(1)) << name;
    }
    for (const char* name : {"CPP_resetBannerPosition", "CPP_unlockAchievement", "CPP_incrementAchievement"}) {
        LogCapture log;
        calls.callStaticJavaFunctionByNameINT(name, 2);
        EXPECT_THAT(log.lines(), SizeIs(1)) << name;
    }
    LogCapture log;
    calls.callStaticJavaFunctionByNameSTRING("CPP_showFacebookPostStatusUpdateDialog", "a delphisplitb");
    EXPECT_THAT(log.lines(), SizeIs(1));
    // Nothing was written either: no score table and no identifier file.
    EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
}

TEST_F(DesktopPlatformCallsTest, TheDesktopsOwnScreensTakeTheTableTheMoreGamesPageAndTheClipboard)
{
    // A stand-in opener that talks as browsers do and keeps its one argument.
    const std::string opener = directory / "opener";
    std::ofstream(opener) << "#!/bin/sh\necho browser-noise; echo browser-noise >&2\n"
                          << "printf '%s' \"$1\" > \"$0.part\" && mv \"$0.part\" \"$0.address\"\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    std::vector<HighScoreTable::Entry> shown;
    std::vector<std::string> notes;
    std::string clipboard;
    DesktopCallsSettings withScreens = settings();
    withScreens.openerProgram = opener;
    withScreens.homePage = "https://example.org/glintrail";
    withScreens.moreGamesPage = "https://example.org/games";
    withScreens.showHighScores = [&](const std::vector<HighScoreTable::Entry>& entries) { shown = entries; };
    withScreens.showNote = [&](const std::string& text) { notes.push_back(text); };
    withScreens.scoredLevel = [] { return 7; };
    withScreens.copyToClipboard = [&](const std::string& text) {
        clipboard = text;
        return true;
    };
    DesktopPlatformCalls calls(withScreens);

    calls.callStaticJavaFunctionByNameINT("CPP_submitScore", 420);
    calls.callStaticJavaFunctionByName("CPP_showAllLeaderboard");
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(shown[0].score, 420);
    EXPECT_EQ(shown[0].level, 7) << "the table keeps the level of each score";
    EXPECT_EQ(HighScoreTable(directory / DesktopPlatformCalls::kHighScoreFile).entries(), shown);

    LogCapture log;
    calls.callStaticJavaFunctionByName("CPP_showFacebookAppInviteDialog");
    EXPECT_EQ(clipboard, DesktopPlatformCalls::invitationFor("https://example.org/glintrail"));
    EXPECT_NE(clipboard.find("https://example.org/glintrail"), std::string::npos);
    EXPECT_THAT(notes, ElementsAre(DesktopPlatformCalls::kCopiedNote));
    EXPECT_EQ(log.countContaining("desktop: no social invite dialog on the desktop"), 1) << "its line stays";

    EXPECT_TRUE(calls.hasMoreGamesPage());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    calls.callStaticJavaFunctionByName("CPP_showMore");
    const std::string address = opener + ".address";
    for (int i = 0; i < 500 && !std::filesystem::exists(address); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string printed = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(address), "https://example.org/games");
    EXPECT_EQ(printed.find("browser-noise"), std::string::npos) << "the browser's lines stay out of the terminal";
    std::filesystem::remove(address);

    // With no page configured there is nowhere to go: nothing opens, and the screens hide the button.
    withScreens.moreGamesPage.clear();
    DesktopPlatformCalls noPage(withScreens);
    EXPECT_FALSE(noPage.hasMoreGamesPage());
    noPage.callStaticJavaFunctionByName("CPP_showMore");
    EXPECT_EQ(log.countContaining("desktop: no more-games page is configured"), 1);

    withScreens.copyToClipboard = [](const std::string&) { return false; };
    DesktopPlatformCalls noClipboard(withScreens);
    notes.clear();
    noClipboard.callStaticJavaFunctionByName("CPP_showFacebookAppInviteDialog");
    EXPECT_TRUE(notes.empty()) << "no \"copied\" note when nothing was copied";
    EXPECT_EQ(log.countContaining("desktop: cannot copy the invitation"), 1);
}

TEST_F(DesktopPlatformCallsTest, OlderHighScoreFilesReadWithoutALevel)
{
    std::string path = directory / "scores.txt";
    // A line holds score, date and an optional level. The first has no level and reads as 0, and
    // the entries come back best first although the file has them the other way round.
    std::ofstream(path) << "120 2024-01-01\n300 2024-01-02 14\n";
    EXPECT_THAT(HighScoreTable(path).entries(),
                ElementsAre(HighScoreTable::Entry{300, "2024-01-02", 14}, HighScoreTable::Entry{120, "2024-01-01", 0}));
}

TEST_F(DesktopPlatformCallsTest, AnswersTheQuestionsAsADesktopMachine)
{
    DesktopPlatformCalls calls(settings());
    EXPECT_FALSE(calls.callStaticJavaFunctionByNameSTRINGReturnBool("checkAppInstalled", "com.fernquill.other"));
    EXPECT_EQ(calls.callStaticJavaFunctionByNameReturnInt("getAppVersion"), DesktopPlatformCalls::versionCode());
    // Comparing the two version calls alone would also pass if both gave 0, the value that stands
    // for a missing method.
    EXPECT_GT(DesktopPlatformCalls::versionCode(), 0);
    std::optional<std::string> device = calls.callStringStaticJavaFunctionByName("getExtraDeviceString");
    ASSERT_TRUE(device);
    EXPECT_THAT(*device, HasSubstr("desktop"));
}

TEST_F(DesktopPlatformCallsTest, AMethodTheActivityDoesNotHaveGivesFalseZeroOrNone)
{
    DesktopPlatformCalls calls(settings());
    LogCapture log;
    // The first and fourth names do not exist at all. The others exist in a different form:
    // CPP_showBanner takes no argument, CPP_vibrate takes a number, getUUID answers with text and
    // getAppVersion with a number. Six calls must give six log lines.
    calls.callStaticJavaFunctionByName("CPP_noSuchMethod");
    calls.callStaticJavaFunctionByNameINT("CPP_showBanner", 1);
    calls.callStaticJavaFunctionByNameSTRING("CPP_vibrate", "1");
    EXPECT_FALSE(calls.callStaticJavaFunctionByNameSTRINGReturnBool("noSuchCheck", "x"));
    EXPECT_EQ(calls.callStaticJavaFunctionByNameReturnInt("getUUID"), 0);
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("getAppVersion"), std::nullopt);
    EXPECT_EQ(log.countContaining("desktop: no platform method"), 6);
}

TEST_F(DesktopPlatformCallsTest, TheDeviceIdentifierIsMadeOnceAndKept)
{
    // The object is a temporary that is gone after this statement, so the equal answer from the
    // second one below has to come from the file.
    std::optional<std::string> first = DesktopPlatformCalls(settings()).callStringStaticJavaFunctionByName("getUUID");
    ASSERT_TRUE(first);
    EXPECT_TRUE(glintrail::desktop::isUuidText(*first)) << *first;
    EXPECT_EQ(readFile(directory / DesktopPlatformCalls::kDeviceIdFile), *first + "\n");

    EXPECT_EQ(DesktopPlatformCalls(settings()).callStringStaticJavaFunctionByName("getUUID"), first);
    // Two new identifiers differ, so the equality above is not due to a fixed value.
    EXPECT_NE(glintrail::desktop::makeRandomUuid(), glintrail::desktop::makeRandomUuid());
}

TEST_F(DesktopPlatformCallsTest, ADamagedOrUnwritableIdentifierFileStillGivesAnIdentifier)
{
    std::string path = directory / DesktopPlatformCalls::kDeviceIdFile;
    std::ofstream(path) << "not-an-identifier\n";
    std::string replaced = glintrail::desktop::loadOrCreateDeviceId(path);
    EXPECT_TRUE(glintrail::desktop::isUuidText(replaced));
    // Loading again gives the same identifier, which shows that the damaged file was replaced and
    // not just ignored.
    EXPECT_EQ(glintrail::desktop::loadOrCreateDeviceId(path), replaced);

    LogCapture log;
    // The parent directory does not exist, so the identifier cannot be stored. The caller still
    // gets a valid one, and one log line says that it will not last.
    std::string unkept = glintrail::desktop::loadOrCreateDeviceId(directory / "missing-directory/id");
    EXPECT_TRUE(glintrail::desktop::isUuidText(unkept));
    EXPECT_EQ(log.countContaining("lasts for this run only"), 1);
}

TEST_F(DesktopPlatformCallsTest, SubmittedScoresGoToTheLocalTable)
{
    {
        // The inner scope ends the first object before the second is built, so the second has to
        // load its entries from the file.
        DesktopPlatformCalls calls(settings());
        calls.callStaticJavaFunctionByNameINT("CPP_submitScore", 300);
        calls.callStaticJavaFunctionByNameINT("CPP_submitScore", 900);
        ASSERT_THAT(calls.highScores().entries(), SizeIs(2));
    }
    DesktopPlatformCalls again(settings());
    ASSERT_THAT(again.highScores().entries(), SizeIs(2));
    // The scores were submitted as 300, then 900; the order here is by score, not by time.
    EXPECT_EQ(again.highScores().entries()[0].score, 900);
    EXPECT_EQ(again.highScores().entries()[1].score, 300);
}

TEST_F(DesktopPlatformCallsTest, TheHighScoreTableKeepsTheBestTenBestFirst)
{
    std::string path = directory / "scores.txt";
    HighScoreTable table(path);
    // Ten scores in mixed order fill the table exactly, so each later submit is about who gets
    // pushed out.
    for (int score : {50, 10, 40, 20, 30, 60, 70, 80, 90, 100}) {
        table.submit(score, "2024-03-05");
    }
    // submit returns the place counted from 1, or 0 when the score does not get in. For the second
    // 40, the six scores from 100 to 50 and the older 40 stand above it, which makes place 8, and
    // the 10 drops out.
    EXPECT_EQ(table.submit(5, "2024-03-06"), 0);   // below all ten
    EXPECT_EQ(table.submit(40, "2024-03-06"), 8);  // an equal score goes below
    EXPECT_EQ(table.submit(1000, "2024-03-07"), 1);
    ASSERT_THAT(table.entries(), SizeIs(HighScoreTable::kCapacity));
    EXPECT_EQ(table.entries().front(), (HighScoreTable::Entry{1000, "2024-03-07"}));
    // The 1000 moved everything down by one and pushed out the 20, so the later 40 went from place
    // 8 to place 9, which is index 8, and the last entry is 30.
    EXPECT_EQ(table.entries()[8], (HighScoreTable::Entry{40, "2024-03-06"}));
    EXPECT_EQ(table.entries().back(), (HighScoreTable::Entry{30, "2024-03-05"}));
    EXPECT_EQ(HighScoreTable(path).entries(), table.entries());
}

TEST_F(DesktopPlatformCallsTest, DamagedHighScoreLinesAreSkipped)
{
    std::string path = directory / "scores.txt";
    // Three lines must be passed over: a word, an empty line, and a score without a date. The good
    // line between them is still read, so a bad line does not end the loading.
    std::ofstream(path) << "120 2024-01-01\ngarbage\n\n300 2024-01-02\n77\n";
    HighScoreTable table(path);
    EXPECT_THAT(table.entries(),
                ElementsAre(HighScoreTable::Entry{300, "2024-01-02"}, HighScoreTable::Entry{120, "2024-01-01"}));
}

// The game ends in a child process that stops dead once its frame loop has ended, as a
// closed window would, so only what the exit flushed can be read back.
TEST_F(DesktopPlatformCallsTest, ExitFlushesTheStoreAndEndsTheGame)
{
    std::string store = directory / "store.db";
    // Done before the fork so that the child does not inherit an open store; it sets the path and
    // opens its own.
    engine::UserDefault::destroyInstance();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::UserDefault::setStorePath(store);
        engine::UserDefault::getInstance().setIntegerForKey("progress", 42);
        DesktopPlatformCalls(settings()).callStaticJavaFunctionByNameINT("CPP_exit", 3);
        // One turn of the main loop after the exit call, so that a requested end can take effect
        // before hasEnded is asked.
        engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
        // _exit skips destructors and exit handlers, so no later clean-up can write the store, and
        // the child does not go on to run the remaining tests. Status 7 means the game had ended,
        // 1 that it had not.
        _exit(engine::Director::getInstance()->hasEnded() ? 7 : 1);
    }
    int status = 0;
    // The child must be finished before its store is opened here. WIFEXITED tells a normal exit
    // from a crash.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7) << "the game was not ended";

    engine::UserDefault::setStorePath(store);
    EXPECT_EQ(engine::UserDefault::getInstance().getIntegerForKey("progress"), 42);
    engine::UserDefault::destroyInstance();
}

// A virtual controller stands in for a connected one.
int rumbles = 0;

// Stands in for the controller's motors. Calls with both strengths at 0, which stop a rumble, are
// not counted; returning 0 tells SDL that the effect was accepted.
int SDLCALL recordRumble(void*, Uint16 low, Uint16 high)
{
    if (low > 0 || high > 0) {
        ++rumbles;
    }
    return 0;
}

TEST_F(DesktopPlatformCallsTest, VibrationRumblesAConnectedControllerIfThereIsOne)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        // The block ends the calls object before the subsystem is shut down below.
        DesktopPlatformCalls calls(settings());
        LogCapture log;
        // No controller is attached yet, so the request ends in a log line.
        calls.callStaticJavaFunctionByNameINT("CPP_vibrate", 1000);
        EXPECT_EQ(log.countContaining("no game controller"), 1);

        SDL_VirtualJoystickDesc controller{};
        // SDL checks the version field to know the layout of the description; the fields not set
        // here stay zero.
        controller.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        controller.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        controller.naxes = SDL_CONTROLLER_AXIS_MAX;
        controller.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        controller.name = "test controller";
        controller.Rumble = &recordRumble;
        int index = SDL_JoystickAttachVirtualEx(&controller);
        ASSERT_GE(index, 0) << SDL_GetError();

        // The first call below must reach the motors with some strength and the second, of length
        // 0, must not, so the count ends at 1.
        rumbles = 0;
        calls.callStaticJavaFunctionByNameINT("CPP_vibrate", 1000);
        calls.callStaticJavaFunctionByNameINT("CPP_vibrate", 0);
        EXPECT_EQ(rumbles, 1);
        // Detached again so that the virtual controller is not left behind for other tests in this
        // process.
        SDL_JoystickDetachVirtual(index);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
