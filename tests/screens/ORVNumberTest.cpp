/*
 * Tests a counter node that draws a number as a row of digit sprites, and the single digit it is
 * made of. The counter knows a target, getCurrentNumber(), and the value on display,
 * getLastNumber(). setNumber() shows its value at once, while setNumberWithAnimation() sets only
 * the target and lets a scheduled numberUpdate move the display towards it, one step per tick. The
 * update unschedules itself when the target is shown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "Base/ORVNumber.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

namespace {

using orvgames::ORVNumber;
using orvgames::ORVNumberSingle;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr float kFrame = 1.0f / 60.0f;

// A counter on a running stage, drawn from picture files that need not exist.
class ORVNumberTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The counter was entered by hand, without a scene, so it also has to leave by hand before
        // its last reference goes.
        if (counter && counter->isRunning()) {
            counter->onExit();
        }
        counter.reset();
        engine::AutoreleasePool::getInstance().drain();
    }

    // The counter has no parent scene; calling onEnter() directly is what sets it running, so that
    // its scheduled updates are served by tick().
    void make(int number, int digitWidth = 16)
    {
        counter = ORVNumber::create(number, digitWidth, "number/default/%d.png", false);
        counter->onEnter();
    }
    static void tick() { engine::Director::getInstance()->mainLoop(kFrame); }

    // The digits shown and where each one sits.
    std::vector<int> shown() const
    {
        std::vector<int> digits;
        for (const auto& sprite : counter->getDigitSprites()) {
            digits.push_back(sprite->getNumber());
        }
        return digits;
    }
    // Also checks that each digit is a child of the counter and sits on its base line, so every
    // call tests more than the x values.
    std::vector<float> positions() const
    {
        std::vector<float> xs;
        for (const auto& sprite : counter->getDigitSprites()) {
            EXPECT_EQ(sprite->getParent(), counter.get());
            EXPECT_EQ(sprite->getPositionY(), 0.0f);
            xs.push_back(sprite->getPositionX());
        }
        return xs;
    }

    engine::RefPtr<ORVNumber> counter;
};

TEST_F(ORVNumberTest, DigitsOfZeroAndOfNegativeNumbers)
{
    EXPECT_THAT(ORVNumber::getIntArray(0), ElementsAre(0));
    EXPECT_THAT(ORVNumber::getIntArray(1005), ElementsAre(1, 0, 0, 5));
    // A negative number has no digits at all, neither a zero nor a minus sign. The counter then
    // shows nothing, and setting one later must remove the digits already there.
    EXPECT_THAT(ORVNumber::getIntArray(-3), IsEmpty());

    make(0);
    EXPECT_THAT(shown(), ElementsAre(0));
    make(-3);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_EQ(counter->getChildrenCount(), 0u);

    make(42);
    counter->setNumber(-3);
    EXPECT_THAT(shown(), IsEmpty());
    EXPECT_EQ(counter->getChildrenCount(), 0u);
}

TEST_F(ORVNumberTest, ShrinkingAndGrowingKeepTheLeftEdge)
{
    // With a width of 20, digit i sits at 20 * i. After shrinking to one digit, the child count
    // shows that the other three sprites have left the node and are not merely out of the list.
    make(1005, 20);
    EXPECT_THAT(positions(), ElementsAre(0.0f, 20.0f, 40.0f, 60.0f));
    counter->setNumber(7);
    EXPECT_THAT(shown(), ElementsAre(7));
    EXPECT_THAT(positions(), ElementsAre(0.0f));
    EXPECT_EQ(counter->getChildrenCount(), 1u);

    counter->setNumber(1005);
    EXPECT_THAT(shown(), ElementsAre(1, 0, 0, 5));
    EXPECT_THAT(positions(), ElementsAre(0.0f, 20.0f, 40.0f, 60.0f));
    EXPECT_EQ(counter->getChildrenCount(), 4u);
}

TEST_F(ORVNumberTest, CountingUpShowsOneStepPerTickThenStops)
{
    make(100);
    counter->setNumberWithAnimation(120);
    std::vector<int> seen;
    // The way from 100 to 120 takes 20 ticks, so the last five must hold 120. The target reads 120
    // from the first tick on, while the display still climbs.
    for (int i = 0; i < 25; ++i) {
        tick();
        EXPECT_EQ(counter->getCurrentNumber(), 120);
        seen.push_back(counter->getLastNumber());
    }
    std::vector<int> expected;
    for (int value = 101; value <= 120; ++value) {
        expected.push_back(value);
    }
    expected.resize(25, 120);
    EXPECT_THAT(seen, ElementsAreArray(expected));
    EXPECT_THAT(shown(), ElementsAre(1, 2, 0));
    EXPECT_FALSE(counter->isScheduled(&ORVNumber::numberUpdate));
}

TEST_F(ORVNumberTest, ALowerTargetIsShownInOneJump)
{
    make(100);
    counter->setNumberWithAnimation(50);
    // Setting the target leaves the display alone; the jump comes with the next tick.
    EXPECT_EQ(counter->getLastNumber(), 100);
    tick();
    EXPECT_EQ(counter->getLastNumber(), 50);
    EXPECT_THAT(shown(), ElementsAre(5, 0));
    EXPECT_FALSE(counter->isScheduled(&ORVNumber::numberUpdate));
}

TEST_F(ORVNumberTest, ALargerStepOvershootsAndSettlesOnTheTarget)
{
    make(0);
    counter->setNumberUpdateInterval(7);
    counter->setNumberWithAnimation(10);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        tick();
        seen.push_back(counter->getLastNumber());
    }
    // In steps of 7 the display goes to 7, then past the target to 14, and the third tick corrects
    // it to 10. The fourth shows that it stays there.
    EXPECT_THAT(seen, ElementsAre(7, 14, 10, 10));
    EXPECT_FALSE(counter->isScheduled(&ORVNumber::numberUpdate));
}

TEST_F(ORVNumberTest, SetNumberWhileCountingEndsTheCounting)
{
    make(0);
    counter->setNumberWithAnimation(100);
    tick();
    // One tick has brought the display to 1 on its way to 100. setNumber() must drop that target
    // as well, or the next tick would count on from 30.
    counter->setNumber(30);
    tick();
    EXPECT_EQ(counter->getLastNumber(), 30);
    EXPECT_FALSE(counter->isScheduled(&ORVNumber::numberUpdate));
}

TEST(ORVNumberSingleTest, DigitsOutsideZeroToNineChangeNothing)
{
    engine::RefPtr<ORVNumberSingle> digit = ORVNumberSingle::create(4, "number%d.png", false);
    digit->setNumber(10);
    digit->setNumber(-1);
    EXPECT_EQ(digit->getNumber(), 4);
    digit->setNumber(9);
    EXPECT_EQ(digit->getNumber(), 9);
    // The picture of the 9 must not be added beside that of the 4, so there is still one child.
    EXPECT_EQ(digit->getChildrenCount(), 1u);
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace
