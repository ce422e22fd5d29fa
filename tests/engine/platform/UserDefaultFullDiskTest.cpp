// The store on a small disk of its own that fills up: nothing is lost, nothing is half written,
// one line says so, and everything is saved once there is room again.

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "LogCapture.h"
#include "engine/platform/UserDefault.h"
#include "support/CommittedValue.h"
#include "support/FullDisk.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::UserDefault;

class UserDefaultFullDiskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (mount("tmpfs", disk.path().c_str(), "tmpfs", 0, "size=256k") != 0) {
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); the full-disk tests need root";
        }
        mounted = true;
        UserDefault::setStorePath(storePath);
    }
    void TearDown() override
    {
        UserDefault::destroyInstance();
        UserDefault::setStorePath("");
        if (mounted) {
            umount2(disk.path().c_str(), MNT_DETACH);
        }
    }

    TempDirectory disk;
    bool mounted = false;
    std::string storePath = disk / "UserDefault.db";
    std::string filler = disk / "filler";
};

TEST_F(UserDefaultFullDiskTest, AResultOnAFullDiskWaitsWholeInMemoryAndIsSavedWhenThereIsRoom)
{
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("gold", 100);
    store.setIntegerForKey("unlocked", 4);
    ASSERT_TRUE(store.flush());
    store.checkpoint();
    fillDisk(filler);

    LogCapture log;
    // A level's worth of scoring, then its result, each flushed as the game does.
    for (int score = 1; score <= 300; ++score) {
        store.setStringForKey(("score" + std::to_string(score % 40)).c_str(), std::string(200, 's'));
        store.flush();
    }
    {
        const UserDefault::Transaction result;
        store.setIntegerForKey("gold", 250);
        store.setIntegerForKey("unlocked", 5);
    }
    ASSERT_TRUE(store.isWritePending()) << "the disk took it all: make the filler bigger";
    EXPECT_EQ(log.countContaining("kept in memory and saved once the disk takes them"), 1);
    EXPECT_EQ(log.lines().size(), 1u) << log.lines().back();
    EXPECT_EQ(store.getIntegerForKey("gold"), 250);
    EXPECT_EQ(store.getIntegerForKey("unlocked"), 5);
    // Never split: both the old values, or both the new.
    const std::string gold = committedValue(storePath, "gold");
    const std::string unlocked = committedValue(storePath, "unlocked");
    EXPECT_TRUE((gold == "100" && unlocked == "4") || (gold == "250" && unlocked == "5")) << gold << " " << unlocked;
    EXPECT_EQ(gold, "100");

    fs::remove(filler);
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.isWritePending());
    EXPECT_EQ(log.countContaining("the settings kept in memory are saved"), 1);
    EXPECT_EQ(committedValue(storePath, "gold"), "250");
    EXPECT_EQ(committedValue(storePath, "unlocked"), "5");
    EXPECT_EQ(committedValue(storePath, "score7"), std::string(200, 's'));

    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance().getIntegerForKey("gold"), 250);
}

TEST_F(UserDefaultFullDiskTest, WritesWaitingAtExitAreSavedByTheLastCommitWhenThereIsRoom)
{
    UserDefault& store = UserDefault::getInstance();
    store.setIntegerForKey("gold", 1);
    store.flush();
    fillDisk(filler);
    for (int i = 0; i < 200 && !store.isWritePending(); ++i) {
        store.setStringForKey(("k" + std::to_string(i)).c_str(), std::string(500, 'x'));
        store.flush();
    }
    ASSERT_TRUE(store.isWritePending());
    store.setIntegerForKey("gold", 2);
    fs::remove(filler);
    UserDefault::destroyInstance();
    EXPECT_EQ(committedValue(storePath, "gold"), "2");
}

}  // namespace
