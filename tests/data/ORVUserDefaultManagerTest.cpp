#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "../engine/platform/LogCapture.h"
#include "Data/ORVUtility.h"
#include "GlintrailSettings.h"
#include "support/CommittedValue.h"
#include "support/StoreFixture.h"

namespace {

using orvgames::ORVUtility;

const char kKey = static_cast<char>(glintrail::settings::kStoreKeyByte);

// Reads a key past the manager and undoes the scrambling, so a check sees the stored text and not
// a value the manager holds in memory. A missing key gives an empty string.
std::string unscrambled(const char* name)
{
    return ORVUtility::simpleDecrypt(engine::UserDefault::getInstance().getStringForKey(name, "").c_str(), kKey);
}

class ORVUserDefaultManagerTest : public StoreFixture {};

TEST_F(ORVUserDefaultManagerTest, FreshInstallationReadsDefaultsAndLogsThem)
{
    // The capture has to exist before settings() is called, or the lines logged by the first load
    // would be missed.
    LogCapture log;
    auto& s = settings();
    EXPECT_FALSE(s.getSound(false));
    EXPECT_FALSE(s.getBGSound(false));
    EXPECT_EQ(s.getLevelUnlocked(false), 1);
    EXPECT_EQ(s.getThemeUnlocked(false), 1);
    EXPECT_EQ(s.getAppOpengedTimes(false), 0);
    EXPECT_EQ(s.getCurrentScore(false), 0);
    EXPECT_EQ(s.getCurrentGold(false), 0);
    EXPECT_EQ(s.getIntegerForKey("fbkey001", 3), 3);
    EXPECT_EQ(s.getStringForKey("key009", ""), "");
    // The exact list also shows that the getters above, called with false, did not load again: the
    // block of lines would then appear more than once.
    EXPECT_THAT(log.lines(), ::testing::ElementsAre("ORVGAMES: ORVSO: loadSettingFromUserDefault->", "_isSoundMuted=0",
                                                    "_isBGSoundMuted=0", "_levelUnlocked=1", "_appOpenedTimes=0",
                                                    "_currentScore=0", "_currentGold=0"));
}

TEST_F(ORVUserDefaultManagerTest, StoresBase64OfTheScrambledTextAndReadsItBackAfterARestart)
{
    settings().setIntegerForKey("key004", 12);
    const std::string stored = raw().getStringForKey("key004", "");
    // The literal holds for this key byte alone: '1' is 0x31 ^ 0x37 = 0x06 and '2' is 0x32 ^ 0x38
    // = 0x0A, because the key byte rises by one per position. The bytes 06 0A are "Bgo=" in
    // Base64.
    if (glintrail::settings::kStoreKeyByte == 0x37) {
        EXPECT_EQ(stored, "Bgo=");  // "12" scrambled with 0x37, worked out by hand
    }
    EXPECT_EQ(stored, ORVUtility::simpleEncrypt("12", kKey));
    EXPECT_EQ(committedValue(temp / "UserDefault.db", "key004"), stored);  // flushed by the write itself

    restart();
    EXPECT_EQ(settings().getIntegerForKey("key004", 0), 12);
    EXPECT_EQ(settings().getLevelUnlocked(false), 12);
}

// A default stream writes six significant digits, so precision is lost on the way to the store:
// 1234567.0 becomes "1.23457e+06" and comes back as 1234570.0, and a third comes back as 0.333333.
TEST_F(ORVUserDefaultManagerTest, ValuesBecomeTextAsADefaultOutputStreamWritesThem)
{
    auto& s = settings();
    s.setIntegerForKey("int", -5);
    s.setBoolForKey("bool", true);
    s.setFloatForKey("float", 1.0f / 3.0f);
    s.setDoubleForKey("double", 1234567.0);
    s.setStringForKey("text", "héllo");
    EXPECT_EQ(unscrambled("int"), "-5");
    EXPECT_EQ(unscrambled("bool"), "1");
    EXPECT_EQ(unscrambled("float"), "0.333333");
    EXPECT_EQ(unscrambled("double"), "1.23457e+06");
    EXPECT_EQ(s.getStringForKey("text", ""), "héllo");
    EXPECT_FLOAT_EQ(s.getFloatForKey("float", 0.0f), 0.333333f);
    EXPECT_EQ(s.getDoubleForKey("double", 0.0), 1234570.0);
}

// The longest leading number counts and the rest is ignored, so "2.5x" is 2 as an int and 2.5 as a
// float. Text with no number gives zero or false, not the default; the default is used for empty
// text. Leading blanks are skipped.
TEST_F(ORVUserDefaultManagerTest, StoredTextIsReadAsADefaultInputStreamReadsIt)
{
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
        float asFloat;
    };
    const Case cases[] = {
        {"12abc", 12, true, 12.0f}, {"abc", 0, false, 0.0f}, {"", 77, true, 7.5f},
        {"0", 0, false, 0.0f},      {"2.5x", 2, true, 2.5f}, {" -3", -3, true, -3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored \"") + c.text + "\"");
        settings().setStringForKey("k", c.text);
        EXPECT_EQ(settings().getIntegerForKey("k", 77), c.asInt);
        EXPECT_EQ(settings().getBoolForKey("k", true), c.asBool);
        EXPECT_EQ(settings().getFloatForKey("k", 7.5f), c.asFloat);
    }
}

TEST_F(ORVUserDefaultManagerTest, ValuesThatAreNotScrambledTextReadAsDefaultsAndStayStored)
{
    struct Case {
        const char* stored;
        int read;  // by getIntegerForKey with default 5
    };
    const Case cases[] = {
        {"!!!not base64", 5},  // nothing before the stray character: empty, the default
        {"\xff\xfe", 5},
        {"MTI=", 0},       // plain "12" in Base64 descrambles to control characters
        {"Zm9v*YmFy", 0},  // decodes up to '*', descrambles to "QWV"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        raw().setStringForKey("key007", c.stored);
        raw().setStringForKey("custom", c.stored);
        // The manager must load with the damaged text already in place; otherwise the gold check
        // would see the value held from before.
        restart();
        EXPECT_EQ(settings().getCurrentGold(false), 0);
        EXPECT_EQ(settings().getIntegerForKey("custom", 5), c.read);
        EXPECT_EQ(raw().getStringForKey("key007", ""), c.stored);  // reading overwrote nothing
    }
}

// Level and theme keep the highest value set, so 5 then 3 stays 5. Gold and score stop at zero: 10
// - 25 gives 0, and setting the score to -1 replaces 30 + 10 = 40 with 0.
TEST_F(ORVUserDefaultManagerTest, ProgressOnlyRisesAndScoreAndGoldNeverGoBelowZero)
{
    auto& s = settings();
    s.setLevelUnlocked(5);
    s.setLevelUnlocked(3);
    s.setThemeUnlocked(4);
    s.setThemeUnlocked(2);
    s.setCurrentGold(10);
    s.addCurrentGold(-25);
    s.addCurrentScore(30);
    s.addCurrentScore(10);
    s.setCurrentScore(-1);
    s.increaseAppOpengedTimes();
    s.increaseAppOpengedTimes();
    s.setSound(true);
    s.setBGSound(true);
    EXPECT_EQ(unscrambled("key004"), "5");
    EXPECT_EQ(unscrambled("key005"), "4");
    EXPECT_EQ(unscrambled("key007"), "0");
    EXPECT_EQ(unscrambled("key008"), "0");
    EXPECT_EQ(unscrambled("key006"), "2");
    EXPECT_EQ(unscrambled("key001"), "1");
    EXPECT_EQ(unscrambled("key002"), "1");

    restart();
    EXPECT_EQ(settings().getLevelUnlocked(false), 5);
    EXPECT_EQ(settings().getThemeUnlocked(false), 4);
    EXPECT_EQ(settings().getAppOpengedTimes(false), 2);
    EXPECT_TRUE(settings().getSound(false));
    EXPECT_TRUE(settings().getBGSound(false));
}

TEST_F(ORVUserDefaultManagerTest, AnUnchangedValueWritesNothing)
{
    auto& s = settings();
    s.setCurrentGold(40);
    s.setSound(true);
    // Marks in the store show whether a setter wrote.
    raw().setStringForKey("key007", "mark");
    raw().setStringForKey("key001", "mark");
    raw().setStringForKey("key004", "mark");
    // The setters compare with the value in memory, which is still 40, and so don't notice the
    // mark. A write here would replace it.
    s.setCurrentGold(40);
    s.addCurrentGold(0);
    s.setSound(true);
    // A fresh store has level 1 unlocked, so this is no change although the level was not set
    // before in this test.
    s.setLevelUnlocked(1);
    EXPECT_EQ(raw().getStringForKey("key007", ""), "mark");
    EXPECT_EQ(raw().getStringForKey("key001", ""), "mark");
    EXPECT_EQ(raw().getStringForKey("key004", ""), "mark");
}

TEST_F(ORVUserDefaultManagerTest, RefreshRereadsTheStore)
{
    // The manager is fetched before the store is changed behind it, so it has loaded zero gold and
    // the first read below can show the old value.
    auto& s = settings();
    raw().setStringForKey("key007", ORVUtility::simpleEncrypt("99", kKey));
    EXPECT_EQ(s.getCurrentGold(false), 0);
    EXPECT_EQ(s.getCurrentGold(true), 99);
    EXPECT_EQ(s.getCurrentGold(false), 99);
}

}  // namespace
