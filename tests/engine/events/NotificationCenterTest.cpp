/*
 * Checks how posts reach observers by name, by optional sender object, and while the set of
 * observers changes during a post. Observers are keyed by a target pointer and run either a member
 * function or a callable. The center is a singleton, so the fixture removes its three targets
 * after each test, before they are destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"

namespace {

using namespace engine;

const char* const kChanged = "NOTI_MSG_IAP_ITEM_AMOUNT_CHANGED";

struct Observer {
    std::string log;
    void onChanged(Ref*) { log += "changed "; }
};

struct Sender : Ref {};

class NotificationCenterTest : public testing::Test {
protected:
    void TearDown() override
    {
        center->removeAllObservers(&a);
        center->removeAllObservers(&b);
        center->removeAllObservers(&c);
    }

    NotificationCenter* center = NotificationCenter::getInstance();
    Observer a, b, c;
};

TEST_F(NotificationCenterTest, PostsReachObserversOfTheNameInOrderOnce)
{
    center->addObserver(&a, &Observer::onChanged, kChanged);
    center->addObserver(&a, &Observer::onChanged, kChanged);  // ignored
    center->addObserver(
        &b, [&](Ref*) { a.log += "b "; }, kChanged);
    center->addObserver(
        &c, [&](Ref*) { a.log += "other "; }, "OTHER");
    center->postNotification(kChanged);
    EXPECT_EQ(a.log, "changed b ");
    center->removeObserver(&a, kChanged);
    center->postNotification(kChanged);
    EXPECT_EQ(a.log, "changed b b ");
    // The return value is the number of entries removed.
    EXPECT_EQ(center->removeAllObservers(&b), 1);
}

TEST_F(NotificationCenterTest, ObjectsFilterOnlyWhenBothSidesNameOne)
{
    Sender first, second;
    // Registered for first alone. A post from second is filtered out, while a post with no object
    // still gets through and hands the callback null.
    center->addObserver(
        &a, [&](Ref* o) { a.log += o == &first ? "first "
                                   : o         ? "second "
                                               : "none "; }, kChanged, &first);
    center->postNotification(kChanged, &first);
    center->postNotification(kChanged, &second);
    center->postNotification(kChanged);
    EXPECT_EQ(a.log, "first none ");
}

TEST_F(NotificationCenterTest, ObserversAddedOrRemovedDuringAPostSkipNoOne)
{
    center->addObserver(
        &a,
        [&](Ref*) {
            a.log += "a ";
            // The entry for b comes later in this same post and is already gone when its turn
            // comes, while c, added below, waits for the next post. With a removed as well, c
            // alone answers the second one.
            center->removeObserver(&b, kChanged);
            center->addObserver(
                &c, [&](Ref*) { a.log += "c "; }, kChanged);
            center->removeObserver(&a, kChanged);  // itself, while running
        },
        kChanged);
    center->addObserver(
        &b, [&](Ref*) { a.log += "b "; }, kChanged);
    center->postNotification(kChanged);
    EXPECT_EQ(a.log, "a ");
    center->postNotification(kChanged);
    EXPECT_EQ(a.log, "a c ");
}

}  // namespace
