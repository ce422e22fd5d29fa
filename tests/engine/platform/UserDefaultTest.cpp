#include <gtest/gtest.h>

#include <sqlite3.h>
#include <filesystem>

#include <climits>
#include <string>

#include "LogCapture.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/CommittedValue.h"
#include "support/TempDirectory.h"

namespace {

using engine::FileUtils;
using engine::UserDefault;

// What SQLite itself says of the file, opened beside the store.
std::string pragmaOf(const std::string& path, const char* pragma)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    // SQLite can hand back a handle even when opening fails, so the close sits outside this
    // branch; closing a null handle does nothing.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, (std::string("PRAGMA ") + pragma).c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement and dies with sqlite3_finalize, so it is copied
            // into the string first. The error message below is copied early for the same reason,
            // as it belongs to the connection.
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            answer = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::setStorePath(storePath); }
    // Runs before the fixture's members are destroyed, so the path changes while the temporary
    // directory still exists.
    void TearDown() override { UserDefault::setStorePath(""); }

    // Closes the store and opens the same file again, so later reads come from disk. References
    // obtained before the call must not be used after it.
    UserDefault& reopen()
    {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    TempDirectory temp;
    // Has to stay below temp, because members are initialised in declaration order. The round-trip
    // test never creates the "store" directory, so opening must create it.
    std::string storePath = temp / "store/UserDefault.db";
};

TEST_F(UserDefaultTest, TypedValuesRoundTripThroughAFreshOpen)
{
    UserDefault& store = UserDefault::getInstance();
    EXPECT_TRUE(store.isPersistent());
    // The apostrophe would end a quoted SQL literal, so this value survives only if the store
    // treats it as data and not as part of a statement.
    store.setStringForKey("text", "héllo, 'world'; DROP TABLE data; --");
    store.setIntegerForKey("int", INT_MIN);
    store.setBoolForKey("bool", true);
    store.setFloatForKey("float", 0.1f);
    // Compared exactly after the reopen. If the number is kept as text it needs up to 17
    // significant digits, because a shorter form of 1/3 reads back as a different double.
    store.setDoubleForKey("double", 1.0 / 3.0);
    store.setStringForKey("gone", "x");
    store.deleteValueForKey("gone");
    EXPECT_EQ(store.getIntegerForKey("int"), INT_MIN);  // visible before the flush
    ASSERT_TRUE(store.flush());

    UserDefault& again = reopen();
    EXPECT_EQ(again.getStringForKey("text"), "héllo, 'world'; DROP TABLE data; --");
    EXPECT_EQ(again.getIntegerForKey("int"), INT_MIN);
    EXPECT_TRUE(again.getBoolForKey("bool"));
    EXPECT_EQ(again.getFloatForKey("float"), 0.1f);
    EXPECT_EQ(again.getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(again.getStringForKey("gone", "default"), "default");
    EXPECT_EQ(again.getIntegerForKey("never written", 3), 3);
    // WAL mode is recorded in the database file itself, which is why a second connection can
    // report it.
    EXPECT_EQ(pragmaOf(storePath, "journal_mode"), "wal");
}

TEST_F(UserDefaultTest, CloseCommitsWritesThatWereNotFlushed)
{
    UserDefault::getInstance().setIntegerForKey("pending", 7);
    EXPECT_EQ(reopen().getIntegerForKey("pending"), 7);
}

TEST_F(UserDefaultTest, GoingToTheBackgroundCommitsPendingWrites)
{
    UserDefault::getInstance().setStringForKey("pending", "kept");
    EXPECT_EQ(committedValue(storePath, "pending", ""), "");

    struct Delegate : engine::ApplicationDelegate {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    } delegate;
    engine::Application& application = engine::Application::getInstance();
    application.setDelegate(&delegate);
    application.enterBackground();
    application.enterForeground();
    application.setDelegate(nullptr);

    EXPECT_EQ(committedValue(storePath, "pending", ""), "kept");
}

TEST_F(UserDefaultTest, StoredTextThatDoesNotParseReadsAsTheDefault)
{
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
        double asDouble;
    };
    // Numbers are taken from the leading part that parses: "12abc" gives 12, and "2.5e1" gives 2
    // as an int, which stops at the point, but 25 as a double. "99999999999" does not fit an int
    // and yields the default, while the double keeps it. For bools, "0" and "false" read as false
    // and the other rows as true.
    const Case cases[] = {
        {"12", 12, true, 12.0},
        {"-4", -4, true, -4.0},
        {"12abc", 12, true, 12.0},
        {" 7", 7, true, 7.0},
        {"abc", -1, true, -1.0},
        {"", -1, true, -1.0},
        {"99999999999", -1, true, 99999999999.0},
        {"1", 1, true, 1.0},
        {"0", 0, false, 0.0},
        {"false", -1, false, -1.0},
        {"2.5e1", 2, true, 25.0},
    };
    UserDefault& store = UserDefault::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored text \"") + c.text + "\"");
        store.setStringForKey("k", c.text);
        // The default -1 is not the parsed value of any row, so a -1 here shows that the default
        // was used.
        EXPECT_EQ(store.getIntegerForKey("k", -1), c.asInt);
        EXPECT_EQ(store.getBoolForKey("k", true), c.asBool);
        EXPECT_EQ(store.getDoubleForKey("k", -1.0), c.asDouble);
        EXPECT_EQ(store.getFloatForKey("k", -1.0f), static_cast<float>(c.asDouble));
    }
}

TEST_F(UserDefaultTest, UnwritableDirectoryKeepsTheStoreInMemoryWithOneLogLine)
{
    // A regular file where the directory should be stops everyone, root included.
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("not a directory", temp / "blocked"));
    const std::string path = temp / "blocked/data/UserDefault.db";
    UserDefault::setStorePath(path);

    // Must exist before getInstance, since the line is written while the store opens.
    LogCapture log;
    UserDefault& store = UserDefault::getInstance();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(path), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("kept in memory"), std::string::npos) << log.lines()[0];

    EXPECT_FALSE(store.isPersistent());
    store.setStringForKey("gold", "250");
    // With no file behind the store, flush still reports success and adds no second log line.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.getIntegerForKey("gold"), 250);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(UserDefaultTest, AStoreThatIsALinkIsNotOpenedThroughIt)
{
    const std::string elsewhere = temp / "elsewhere.db";
    ASSERT_TRUE(FileUtils::getInstance().writeStringToFile("someone else's file", elsewhere));
    const std::string path = temp / "UserDefault.db";
    std::filesystem::create_symlink(elsewhere, path);
    UserDefault::setStorePath(path);

    LogCapture log;
    UserDefault& store = UserDefault::getInstance();
    EXPECT_FALSE(store.isPersistent());
    store.setStringForKey("gold", "250");
    store.flush();
    // Closing is the last chance for a delayed write, so the target file is compared only
    // afterwards.
    UserDefault::destroyInstance();
    EXPECT_EQ(FileUtils::getInstance().getStringFromFile(elsewhere), "someone else's file");
    EXPECT_TRUE(std::filesystem::is_symlink(path));
}

struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
    bool leavesRows;  // some values still read in the damaged file
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Damage;
// without it a failure prints the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

void overwriteWithText(const std::string& path)
{
    FileUtils::getInstance().writeStringToFile(std::string(5000, 'z'), path);
}

// Scribbles over two pages in the middle of the file, or its last page when it is small.
void scribbleOverPages(const std::string& path)
{
    engine::Data bytes = FileUtils::getInstance().getDataFromFile(path);
    const std::size_t from = bytes.getSize() > 8192 ? 4096 : bytes.getSize() - 1024;
    for (std::size_t i = from; i < from + 2048 && i < bytes.getSize(); ++i) {
        bytes.getBytes()[i] = static_cast<std::uint8_t>(i * 131u);
    }
    FileUtils::getInstance().writeDataToFile(bytes, path);
}

class UserDefaultDamageTest : public UserDefaultTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(UserDefaultDamageTest, DamagedFileIsMovedAsideAndWhatStillReadsGoesIntoAFreshStore)
{
    UserDefault& first = UserDefault::getInstance();
    for (int i = 0; i < 200; ++i) {
        first.setStringForKey(("key" + std::to_string(i)).c_str(), std::string(40, 'v'));
    }
    UserDefault::destroyInstance();  // checkpoints everything into the main file
    for (const char* expectedAside : {".corrupt", ".corrupt.2"}) {
        GetParam().apply(storePath);
        const std::string damagedBytes = FileUtils::getInstance().getStringFromFile(storePath);
        LogCapture log;
        UserDefault& store = UserDefault::getInstance();
        const std::string asideName = storePath + expectedAside;
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("\"" + asideName + "\""), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(FileUtils::getInstance().getStringFromFile(asideName) == damagedBytes)
            << "the damaged copy differs";

        EXPECT_TRUE(store.isPersistent());
        const UserDefault::OpenReport& report = store.getOpenReport();
        EXPECT_EQ(report.outcome, UserDefault::OpenReport::Outcome::Recovered);
        EXPECT_EQ(report.damagedCopy, asideName);
        int kept = 0;
        for (int i = 0; i < 200; ++i) {
            const std::string value = store.getStringForKey(("key" + std::to_string(i)).c_str(), "lost");
            EXPECT_TRUE(value == "lost" || value == std::string(40, 'v')) << value;
            kept += value == "lost" ? 0 : 1;
        }
        EXPECT_LE(kept, report.recoveredValues);
        if (expectedAside == std::string(".corrupt")) {
            EXPECT_EQ(kept > 0, GetParam().leavesRows) << kept << " values read again";
        }
        store.setIntegerForKey("level", 4);
        ASSERT_TRUE(store.flush());
        UserDefault::destroyInstance();  // damaged again next round: both copies are kept
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, UserDefaultDamageTest,
                         ::testing::Values(Damage{"NotADatabase", overwriteWithText, false},
                                           Damage{"ScribbledPages", scribbleOverPages, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(UserDefaultTest, FreshStoreAfterDamageKeepsItsWrites)
{
    // The damage is written before any store has opened here, so the directory must be made by
    // hand.
    FileUtils::getInstance().createDirectory(temp / "store");
    overwriteWithText(storePath);
    {
        // Takes the line about the damaged file in a scope of its own, so the second capture can
        // show that the next opening is silent.
        LogCapture log;
        UserDefault::getInstance().setIntegerForKey("level", 9);
        ASSERT_TRUE(UserDefault::getInstance().flush());
    }
    LogCapture log;
    EXPECT_EQ(reopen().getIntegerForKey("level"), 9);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(pragmaOf(storePath, "integrity_check"), "ok");
}

}  // namespace
