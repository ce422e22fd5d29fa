// A level won while the disk holding the store is full: its gold and its unlock wait together
// in memory, and are saved together once there is room.

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "Data/ORVUserDefaultManager.h"
#include "LevelLauncher.h"
#include "screens/StoreNotice.h"
#include "support/FullDisk.h"
#include "support/StoreFixture.h"

namespace {

namespace fs = std::filesystem;

// The raw texts another process reads from the file, for the two keys of the result.
std::pair<std::string, std::string> committedGoldAndUnlock(const std::string& path)
{
    sqlite3* db = nullptr;
    std::pair<std::string, std::string> values{"<none>", "<none>"};
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (auto [key, value] : {std::pair{"key007", &values.first}, std::pair{"key004", &values.second}}) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM data WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
                sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
                if (sqlite3_step(statement) == SQLITE_ROW) {
                    *value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                }
            }
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close(db);
    return values;
}

class FullDiskLevelTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        if (mount("tmpfs", disk.path().c_str(), "tmpfs", 0, "size=512k") != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); the full-disk test needs root";
        }
        mounted = true;
        engine::UserDefault::setStorePath(storePath);
    }
    void TearDown() override
    {
        StoreFixture::TearDown();
        if (mounted) {
            umount2(disk.path().c_str(), MNT_DETACH);
        }
    }

    TempDirectory disk;
    bool mounted = false;
    std::string storePath = disk / "UserDefault.db";
};

TEST_F(FullDiskLevelTest, AWonLevelsGoldAndUnlockAreKeptOrPendingTogether)
{
    settings().setCurrentGold(100);
    restart();
    const auto before = committedGoldAndUnlock(storePath);
    ASSERT_EQ(settings().getCurrentGold(false), 100);
    fillDisk(disk / "filler");

    LevelRunOptions options;
    options.level = 1;
    options.seed = 1;
    options.autoplay = true;
    options.headless = true;
    options.frames = 200000;
    const LevelRunResult result = runLevel(options).value();
    ASSERT_STREQ(result.outcome, "won");

    EXPECT_GT(settings().getCurrentGold(false), 100);
    EXPECT_EQ(settings().getLevelUnlocked(false), 2);
    ASSERT_TRUE(raw().isWritePending());
    EXPECT_NE(storenotice::text().find("is full. It is kept and saved as soon as there is room."), std::string::npos);
    const auto pending = committedGoldAndUnlock(storePath);
    EXPECT_EQ(pending, before) << "neither the gold nor the unlock reached the file";

    fs::remove(disk / "filler");
    ASSERT_TRUE(raw().flush());
    const auto saved = committedGoldAndUnlock(storePath);
    EXPECT_NE(saved.first, before.first);
    EXPECT_NE(saved.second, before.second);
    const int gold = settings().getCurrentGold(false);
    restart();
    EXPECT_EQ(settings().getCurrentGold(false), gold);
    EXPECT_EQ(settings().getLevelUnlocked(false), 2);
}

}  // namespace
