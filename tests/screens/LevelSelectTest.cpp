#include <gtest/gtest.h>

#include <string>

#include "Data/ORVIAPHelper.h"
#include "ScreenFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/ui/MenuItem.h"
#include "gameplay/board/LevelManager.h"
#include "screens/LevelSelectLayer.h"
#include "screens/ShakeAction.h"

namespace {

using LevelRecordsTest = StoreFixture;

TEST_F(LevelRecordsTest, AFreshInstallationWritesEveryRecordAndTheFlag)
{
    LevelSelectLayer::loadLevelInfo();
    for (int level = 1; level <= shape::kLevelCount; ++level) {
        const std::string key = "level_" + std::to_string(level);
        EXPECT_EQ(settings().getStringForKey(key.c_str(), ""), std::to_string(level) + "-0-0");
        const LevelRecord& entry = LevelSelectLayer::levelInfo[static_cast<std::size_t>(level - 1)];
        EXPECT_EQ(entry.level, level);
    }
    EXPECT_TRUE(settings().getBoolForKey("levelstoreflag", false));
    // Stored scrambled, like every value of the settings store.
    EXPECT_NE(raw().getStringForKey("level_7", ""), "7-0-0");
}

TEST_F(LevelRecordsTest, LaterRunsReadTheRecordsBackAndStopAtAShortOne)
{
    LevelSelectLayer::loadLevelInfo();
    settings().setStringForKey("level_3", "3-4-5");
    // Record 7 lacks its third part. Record 8 is complete on purpose: if it stays 0 below, loading
    // stopped at 7 and did not merely skip it.
    settings().setStringForKey("level_7", "7-0");
    settings().setStringForKey("level_8", "99-9-9");
    restart();
    // The table is static and would keep the values of the first load, so it is emptied to show
    // what the second load really reads.
    LevelSelectLayer::levelInfo.fill({});
    LevelSelectLayer::loadLevelInfo();

    const auto& table = LevelSelectLayer::levelInfo;
    EXPECT_EQ(table[2].level, 3);
    EXPECT_EQ(table[2].first, 4);
    EXPECT_EQ(table[2].second, 5);
    EXPECT_EQ(table[5].level, 6);
    EXPECT_EQ(table[6].level, 0) << "loading stops at the record with two parts";
    EXPECT_EQ(table[7].level, 0);
    EXPECT_EQ(settings().getStringForKey("level_7", ""), "7-0") << "reading never rewrites";
}

TEST(LevelSelectOffsetTest, TheLastPlayedCardShowsNearTheMiddle)
{
    struct Case {
        int theme;
        int level;
        float offset;
    };
    // Themes hold ten levels, so level 26 is sixth in theme 3. From the fourth card at -618 each
    // further card adds -353: the sixth gives -1324 and the eighth -2030. The ninth would give
    // -2383 but is held at -2313, as is level 25, which lies past theme 1. Earlier cards, and
    // levels before the theme, give 0.
    for (const Case& c : {Case{3, 26, -1324.0f}, Case{2, 12, 0.0f}, Case{1, 25, -2313.0f}, Case{1, 3, 0.0f},
                          Case{1, 4, -618.0f}, Case{1, 8, -2030.0f}, Case{1, 9, -2313.0f}, Case{5, 1, 0.0f}}) {
        EXPECT_EQ(LevelSelectLayer::initialOffsetFor(c.theme, c.level), c.offset)
            << "theme " << c.theme << ", level " << c.level;
    }
}

class LevelSelectTest : public ScreenFixture {
protected:
    LevelSelectLayer* open(int theme)
    {
        // The theme must be set before the scene is built, because it decides which ten cards the
        // screen gets.
        orvgames::ORVIAPHelper::getInstance()->_currentTheme = theme;
        show(LevelSelectLayer::scene());
        return find<LevelSelectLayer>();
    }
    static engine::MenuItem* card(int level) { return cardIn(find<LevelSelectLayer>(), level); }
    static engine::MenuItem* cardIn(LevelSelectLayer* screen, int level)
    {
        for (const auto& menu : screen->getCardsLayer()->getChildren()) {
            for (const auto& item : menu->getChildren()) {
                // Menus and locks share the cards layer, so a match needs both the button type and
                // the level as its tag.
                if (auto* button = dynamic_cast<engine::MenuItem*>(item.get()); button && button->getTag() == level) {
                    return button;
                }
            }
        }
        // Null means that the open theme has no card for this level.
        return nullptr;
    }
};

TEST_F(LevelSelectTest, AFreshPlayerHasOneOpenCardAndNineLocks)
{
    LevelSelectLayer* screen = open(1);
    ASSERT_NE(screen, nullptr);
    for (int level = 1; level <= 10; ++level) {
        EXPECT_NE(card(level), nullptr);
        // A lock is found by its level plus the offset, which keeps its tag apart from the card's.
        // Level 1 must have none.
        EXPECT_EQ(screen->getCardsLayer()->getChildByTag(level + LevelSelectLayer::kLockTagOffset) != nullptr,
                  level > 1)
            << "level " << level;
    }
    EXPECT_EQ(LevelManager::sharedLevelManager()->levelUnlocked, 1);
    EXPECT_TRUE(logged("sView contentsize x=3580.000000"));
}

TEST_F(LevelSelectTest, ALockedCardPlaysTheDeadClickAndShakesWithItsLock)
{
    LevelSelectLayer* screen = open(1);
    engine::MenuItem* locked = card(5);
    engine::Node* lock = screen->getCardsLayer()->getChildByTag(5 + LevelSelectLayer::kLockTagOffset);
    // The resting places are noted before the touch, as the shake moves both nodes.
    const engine::Vec2 cardAt = locked->getPosition();
    const engine::Vec2 lockAt = lock->getPosition();

    host().touchDown(centreOf(locked));
    host().step();
    host().touchUp(centreOf(locked));
    host().step();
    EXPECT_EQ(effectsNamed("sound/clickdead.mp3"), 1u);
    EXPECT_EQ(locked->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(lock->getNumberOfRunningActions(), 1u);
    host().step(3);
    EXPECT_NE(locked->getPosition(), cardAt) << "the jitter grows towards the end";
    // By now the shake has ended, and both nodes must be exactly where they started, not just
    // near.
    host().runFor(0.2f);
    EXPECT_EQ(locked->getPosition(), cardAt);
    EXPECT_EQ(lock->getPosition(), lockAt);
    EXPECT_FALSE(inTransition());
}

TEST_F(LevelSelectTest, AnOpenCardStartsItsLevelOnceAfterAOneSecondFade)
{
    // Levels up to 14 are open, so card 12 of theme 2 can be played.
    settings().setLevelUnlocked(14);
    open(2);
    engine::MenuItem* level12 = card(12);
    tap(level12);
    EXPECT_FALSE(level12->isEnabled()) << "a second tap does nothing";
    // The chosen level is kept in two places, and both must change together.
    EXPECT_EQ(LevelManager::sharedLevelManager()->currentLevel, 12);
    EXPECT_EQ(orvgames::ORVIAPHelper::getInstance()->currentLevel, 12);
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 1u);
    EXPECT_TRUE(inTransition());
    // Just short of a second the fade must still be running; the few steps after that have to end
    // it.
    host().runFor(0.95f);
    EXPECT_TRUE(inTransition());
    EXPECT_TRUE(finishTransition(10));
}

TEST(ShakeActionTest, JittersWithinTheStrengthAndPutsTheTargetBack)
{
    // Seeding the generator makes the random offsets the same in every run.
    srand48(7);
    engine::RefPtr<engine::Node> node = engine::Node::create();
    node->setPosition(100, 50);
    engine::RefPtr<ShakeAction> shake = ShakeAction::create(1.0f, 10.0f);
    shake->startWithTarget(node);
    for (float t : {0.25f, 0.5f, 1.0f}) {
        shake->update(t);
        // The allowed distance grows with progress: strength 10 permits 2.5 units at 0.25 and the
        // full 10 at the end.
        EXPECT_LE(std::abs(node->getPositionX() - 100.0f), 10.0f * t);
        EXPECT_LE(std::abs(node->getPositionY() - 50.0f), 10.0f * t);
    }
    // Stopping is what restores the position, since the last update may leave the node displaced.
    shake->stop();
    EXPECT_EQ(node->getPosition(), (engine::Vec2{100, 50}));
    shake.reset();
    node.reset();
    // No host runs in this test, so it drops its references and drains the pool itself.
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
