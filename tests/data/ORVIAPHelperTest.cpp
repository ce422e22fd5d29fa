#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/ORVUtility.h"
#include "GlintrailSettings.h"
#include "gameplay/powerups/PowerUps.h"
#include "support/StoreFixture.h"

namespace {

using orvgames::ORVIAPHelper;

const char kKey = static_cast<char>(glintrail::settings::kStoreKeyByte);

// Reads the stocks of types 2 to 11 in ascending order, so index i of the result belongs to type i
// + 2. The expected lists below rely on that order.
std::vector<int> stocks()
{
    std::vector<int> counts;
    for (int type = 2; type <= 11; ++type) {
        counts.push_back(ORVIAPHelper::getInstance()->getFunctionBallNum(type));
    }
    return counts;
}

// The inventory with the game's stocks.
class ORVIAPHelperTest : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        powerups::handStocksToInventory();
    }
};

TEST_F(ORVIAPHelperTest, FreshInstallationStartsWithThreeOfTheFirstEightKinds)
{
    ORVIAPHelper* helper = ORVIAPHelper::getInstance();
    EXPECT_EQ(stocks(), (std::vector<int>{3, 3, 3, 3, 3, 3, 3, 3, 0, 0}));
    EXPECT_EQ(helper->_pauseCount, 3);
    EXPECT_EQ(helper->_aimCount, 0);
    EXPECT_EQ(helper->currentLevel, 1);
    EXPECT_EQ(helper->_currentTheme, 1);
    EXPECT_EQ(helper->getFunctionBallNum(51), 0);
    EXPECT_TRUE(raw().getBoolForKey("duskmarrowgamekey001", false));
    EXPECT_EQ(settings().getCurrentGold(false), 0);
    EXPECT_EQ(settings().getCurrentScore(false), 0);
    EXPECT_EQ(settings().getLevelUnlocked(false), 1);
}

TEST_F(ORVIAPHelperTest, UsingABallTakesOneAndStoresTheRest)
{
    ORVIAPHelper* helper = ORVIAPHelper::getInstance();
    EXPECT_FALSE(helper->useFunctionBall(10));  // no aim-line balls
    // A refused use stores nothing: the key is still missing, so the fallback text comes back.
    EXPECT_EQ(raw().getStringForKey("fbkey006", "absent"), "absent");

    // Three minus two leaves one bomb, so the first use empties the stock and the second is
    // refused instead of going to -1.
    helper->addFunctionBallNum(3, -2);
    ASSERT_EQ(helper->_bombCount, 1);
    EXPECT_TRUE(helper->useFunctionBall(3));
    EXPECT_EQ(raw().getStringForKey("bonusFBExplosion", ""), "0");  // plain
    EXPECT_FALSE(helper->useFunctionBall(3));
    EXPECT_EQ(helper->_bombCount, 0);

    EXPECT_TRUE(helper->useFunctionBall(6));
    EXPECT_EQ(orvgames::ORVUtility::simpleDecrypt(raw().getStringForKey("fbkey002", "").c_str(), kKey), "2");
    EXPECT_FALSE(helper->useFunctionBall(0));
    EXPECT_FALSE(helper->useFunctionBall(52));
}

TEST_F(ORVIAPHelperTest, EveryCounterSurvivesARestart)
{
    ORVIAPHelper* helper = ORVIAPHelper::getInstance();
    for (int type = 2; type <= 11; ++type) {
        // Type t gains t balls on top of its starting stock: type 2 gives 3 + 2 = 5, type 9 gives
        // 3 + 9 = 12, type 10 gives 0 + 10 = 10.
        helper->addFunctionBallNum(type, type);
    }
    helper->currentLevel = 7;
    helper->_currentTheme = 2;
    restart();
    EXPECT_EQ(stocks(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 10, 11}));
    EXPECT_EQ(ORVIAPHelper::getInstance()->currentLevel, 1);  // not stored
    EXPECT_EQ(ORVIAPHelper::getInstance()->_currentTheme, 1);
}

// The clamp to zero belongs to loading, not to the change itself: 3 - 5 is kept as -2 in memory
// and in the store, and reads as 0 after the restart.
TEST_F(ORVIAPHelperTest, NegativeStocksOnDiskReadAsZeroAndStayStored)
{
    ORVIAPHelper::getInstance()->addFunctionBallNum(2, -5);
    ORVIAPHelper::getInstance()->addFunctionBallNum(11, -1);
    EXPECT_EQ(ORVIAPHelper::getInstance()->_pauseCount, -2);
    restart();
    EXPECT_EQ(ORVIAPHelper::getInstance()->_pauseCount, 0);
    EXPECT_EQ(ORVIAPHelper::getInstance()->_arrowCount, 0);
    EXPECT_EQ(raw().getIntegerForKey("bonusFBPause", 0), -2);
    EXPECT_EQ(settings().getIntegerForKey("fbkey007", 0), -1);
}

TEST_F(ORVIAPHelperTest, LegacyProgressIsCarriedOverOnce)
{
    // Gold already held in the new format must be added to, not replaced: 15 + 250 = 265.
    settings().setCurrentGold(15);
    raw().setIntegerForKey("currentGoldSO3", 250);
    raw().setIntegerForKey("currentScoreSO", 0);
    raw().setIntegerForKey("levelUnlockedSO3", 12);
    raw().flush();
    restart();

    ORVIAPHelper* helper = ORVIAPHelper::getInstance();
    EXPECT_EQ(settings().getCurrentGold(false), 265);
    EXPECT_EQ(settings().getCurrentScore(false), 0);
    EXPECT_EQ(settings().getLevelUnlocked(false), 12);
    EXPECT_EQ(helper->currentLevel, 1);  // taken before the carry-over
    EXPECT_TRUE(raw().getBoolForKey("duskmarrowgamekey001", false));

    // The flag checked above has to stop a second carry-over; adding the legacy gold again would
    // give 515.
    restart();
    ORVIAPHelper::getInstance();
    EXPECT_EQ(settings().getCurrentGold(false), 265);
    EXPECT_EQ(settings().getLevelUnlocked(false), 12);
    EXPECT_EQ(ORVIAPHelper::getInstance()->currentLevel, 12);
}

// Score is summed, 0 + 340 = 340, while the level takes the higher of the two values, here 20 over
// 12.
TEST_F(ORVIAPHelperTest, LegacyScoreAddsAndALowerLegacyLevelChangesNothing)
{
    settings().setLevelUnlocked(20);
    raw().setIntegerForKey("currentScoreSO", 340);
    raw().setIntegerForKey("levelUnlockedSO3", 12);
    restart();
    ORVIAPHelper::getInstance();
    EXPECT_EQ(settings().getCurrentScore(false), 340);
    EXPECT_EQ(settings().getLevelUnlocked(false), 20);
}

}  // namespace
