// A store as a player's is after a season of play, damaged the ways disks and people damage
// files, opened again: what still reads is kept, and the report says what happened.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::FileUtils;
using engine::UserDefault;
using Outcome = UserDefault::OpenReport::Outcome;

constexpr int kLevels = 110;

// What SQLite says of the file, opened beside the store.
std::string answerOf(const std::string& path, const std::string& sql)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        } else {
            answer = sqlite3_errmsg(db);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

int pageSizeOf(const std::string& path)
{
    return std::stoi(answerOf(path, "PRAGMA page_size"));
}

// Flips one bit of the file at `offset`.
void flipBit(const std::string& path, std::size_t offset, int bit)
{
    engine::Data bytes = FileUtils::getInstance().getDataFromFile(path);
    bytes.getBytes()[offset] ^= static_cast<std::uint8_t>(1 << bit);
    FileUtils::getInstance().writeDataToFile(bytes, path);
}

void zeroPage(const std::string& path, int page)
{
    engine::Data bytes = FileUtils::getInstance().getDataFromFile(path);
    const std::size_t size = static_cast<std::size_t>(pageSizeOf(path));
    std::fill_n(bytes.getBytes() + (static_cast<std::size_t>(page) - 1) * size, size, std::uint8_t{0});
    FileUtils::getInstance().writeDataToFile(bytes, path);
}

void truncateTo(const std::string& path, double fraction)
{
    const auto size = static_cast<double>(fs::file_size(path));
    const std::size_t page = static_cast<std::size_t>(pageSizeOf(path));
    fs::resize_file(path, static_cast<std::size_t>(size * fraction) / page * page);
}

// The first page of the key index, where a key's text can be changed without touching the table.
int indexRootPage(const std::string& path)
{
    return std::stoi(answerOf(path, "SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
}

// Two bits of one key in the index, so the index no longer matches its table.
void flipIndexBits(const std::string& path)
{
    const std::size_t size = static_cast<std::size_t>(pageSizeOf(path));
    engine::Data bytes = FileUtils::getInstance().getDataFromFile(path);
    const std::string text(reinterpret_cast<const char*>(bytes.getBytes()), bytes.getSize());
    // The index holds every key once: the copy of "gold" on an index page is the one to change.
    for (std::size_t at = text.find("gold"); at != std::string::npos; at = text.find("gold", at + 1)) {
        const std::size_t page = at / size + 1;
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM dbstat WHERE name LIKE 'sqlite_autoindex%' AND pageno = ?1", -1,
                           &statement, nullptr);
        sqlite3_bind_int64(statement, 1, static_cast<sqlite3_int64>(page));
        const bool onIndex = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        if (onIndex || static_cast<int>(page) == indexRootPage(path)) {
            flipBit(path, at + 1, 0);
            flipBit(path, at + 2, 1);
            return;
        }
    }
    ADD_FAILURE() << "no index page holds the key";
}

class UserDefaultRecoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefault::setStorePath(storePath);
        // A season of play: gold, progress, a record and a best score for every level, stocks.
        UserDefault& store = UserDefault::getInstance();
        store.setIntegerForKey("gold", 2988);
        store.setIntegerForKey("unlocked", 53);
        for (int level = 1; level <= kLevels; ++level) {
            store.setStringForKey(("level_" + std::to_string(level)).c_str(), std::to_string(level) + "-1-2500");
            store.setIntegerForKey(("lvlbs" + std::to_string(level)).c_str(), level * 97);
        }
        store.setIntegerForKey("bonusFBPause", 7);
        UserDefault::destroyInstance();  // checkpointed into the main file
    }
    void TearDown() override
    {
        UserDefault::destroyInstance();
        UserDefault::setStorePath("");
    }

    TempDirectory temp;
    std::string storePath = temp / "UserDefault.db";
};

TEST_F(UserDefaultRecoveryTest, DamagedStoresKeepEveryValueThatStillReads)
{
    const struct {
        const char* name;
        std::function<void(const std::string&)> damage;
        int atLeastRecovered;
    } cases[] = {
        {"truncated to half", [](const std::string& path) { truncateTo(path, 0.5); }, 1},
        {"truncated to three quarters", [](const std::string& path) { truncateTo(path, 0.75); }, kLevels},
        {"a page of rows zeroed", [](const std::string& path) { zeroPage(path, 4); }, kLevels},
        {"the last page zeroed",
         [](const std::string& path) { zeroPage(path, static_cast<int>(fs::file_size(path)) / pageSizeOf(path)); },
         kLevels},
    };
    const std::string pristine = FileUtils::getInstance().getStringFromFile(storePath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileUtils::getInstance().writeStringToFile(pristine, storePath);
        fs::remove(storePath + ".corrupt");
        c.damage(storePath);

        LogCapture log;
        UserDefault& store = UserDefault::getInstance();
        const UserDefault::OpenReport& report = store.getOpenReport();
        EXPECT_EQ(report.outcome, Outcome::Recovered);
        EXPECT_EQ(report.damagedCopy, storePath + ".corrupt");
        EXPECT_TRUE(fs::exists(storePath + ".corrupt"));
        EXPECT_GE(report.recoveredValues, c.atLeastRecovered);
        EXPECT_EQ(log.countContaining("carried " + std::to_string(report.recoveredValues) + " values"), 1);
        // What reads is what was written; nothing comes back changed.
        int levelsKept = 0;
        for (int level = 1; level <= kLevels; ++level) {
            const int best = store.getIntegerForKey(("lvlbs" + std::to_string(level)).c_str(), -1);
            EXPECT_TRUE(best == -1 || best == level * 97) << best;
            levelsKept += best == -1 ? 0 : 1;
        }
        EXPECT_GT(levelsKept, 0);
        const int gold = store.getIntegerForKey("gold", -1);
        EXPECT_TRUE(gold == -1 || gold == 2988) << gold;
        EXPECT_EQ(answerOf(storePath, "PRAGMA integrity_check"), "ok");
        UserDefault::destroyInstance();
        EXPECT_EQ(UserDefault::getInstance().getOpenReport().outcome, Outcome::Opened) << "recovered once only";
        UserDefault::destroyInstance();
    }
}

TEST_F(UserDefaultRecoveryTest, ADamagedKeyIndexIsRebuiltAndNothingIsLost)
{
    flipIndexBits(storePath);
    ASSERT_NE(answerOf(storePath, "PRAGMA integrity_check"), "ok");
    ASSERT_EQ(answerOf(storePath, "PRAGMA quick_check"), "ok") << "the damage the quick check misses";

    LogCapture log;
    UserDefault& store = UserDefault::getInstance();
    EXPECT_EQ(store.getOpenReport().outcome, Outcome::Repaired);
    EXPECT_EQ(log.countContaining("rebuilt them"), 1);
    EXPECT_EQ(store.getIntegerForKey("gold"), 2988);
    EXPECT_EQ(store.getIntegerForKey("unlocked"), 53);
    store.setIntegerForKey("gold", 3000);
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(fs::exists(storePath + ".corrupt"));
    EXPECT_EQ(answerOf(storePath, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(answerOf(storePath, "SELECT count(*) FROM data WHERE key = 'gold'"), "1");
}

TEST_F(UserDefaultRecoveryTest, AStoreThatCannotBeOpenedSaysWhereAndWhy)
{
    const struct {
        const char* name;
        std::function<void(const std::string&)> block;
        bool needsAUserOtherThanRoot;
    } cases[] = {
        {"a directory in its place",
         [](const std::string& path) {
             fs::remove(path);
             fs::create_directory(path);
         },
         false},
        {"a file the player cannot write", [](const std::string& path) { chmod(path.c_str(), 0444); }, true},
        {"a planted link for its shared memory",
         [this](const std::string& path) { fs::create_symlink(temp / "elsewhere", path + "-shm"); }, false},
    };
    const std::string pristine = FileUtils::getInstance().getStringFromFile(storePath);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsAUserOtherThanRoot && geteuid() == 0) {
            std::printf("skipped \"%s\": root writes any file\n", c.name);
            continue;
        }
        fs::remove_all(storePath);
        fs::remove(storePath + "-shm");
        FileUtils::getInstance().writeStringToFile(pristine, storePath);
        c.block(storePath);

        LogCapture log;
        UserDefault& store = UserDefault::getInstance();
        const UserDefault::OpenReport& report = store.getOpenReport();
        EXPECT_EQ(report.outcome, Outcome::Unusable);
        EXPECT_EQ(report.path, storePath);
        EXPECT_FALSE(report.reason.empty());
        EXPECT_FALSE(store.isPersistent());
        EXPECT_EQ(log.countContaining("kept in memory for this session"), 1);
        UserDefault::destroyInstance();
        chmod(storePath.c_str(), 0644);
    }
}

}  // namespace
