#include "GameplayFixture.h"

#include <array>

namespace {

class DLinkListTest : public GameplayFixture {
protected:
    // Checks the links both ways and that `tail` is the last node; returns the balls' ids.
    std::vector<int> order(DLinkList& list)
    {
        std::vector<int> ids;
        MyNode* previous = list.head;
        for (MyNode* node = list.head->next; node; node = node->next) {
            EXPECT_EQ(node->prev, previous) << "broken back link";
            ids.push_back(idOf(node->ball));
            previous = node;
        }
        EXPECT_EQ(list.tail, previous) << "tail is not the last node";
        EXPECT_EQ(list.GetLength(), static_cast<int>(ids.size()));
        return ids;
    }
    int idOf(const Ball* ball) const
    {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            if (balls[i].get() == ball) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    MyNode* nodeAt(DLinkList& list, int index)
    {
        MyNode* node = list.first();
        for (int i = 0; i < index && node; ++i) {
            node = node->next;
        }
        return node;
    }

    std::vector<engine::RefPtr<Ball>> balls;
};

}  // namespace

TEST_F(DLinkListTest, OperationsKeepOrderLinksAndTail)
{
    for (int i = 0; i < 6; ++i) {
        balls.emplace_back(Ball::create());
    }
    DLinkList list(0);
    ASSERT_TRUE(list.init());
    EXPECT_EQ(list.tail, list.head);

    enum Kind { Insert, InsertBefore, Append, DeleteAt, DeleteBall };
    struct Step {
        Kind kind;
        int ball;   // id of the ball the step adds or deletes
        int index;  // node position for InsertBefore and DeleteAt
        std::vector<int> expected;
    };
    const Step steps[] = {
        {Append, 0, 0, {0}},
        {Insert, 1, 0, {1, 0}},
        {Append, 2, 0, {1, 0, 2}},
        {InsertBefore, 3, 0, {3, 1, 0, 2}},  // before the first node: the new first
        {InsertBefore, 4, 3, {3, 1, 0, 4, 2}},
        {DeleteAt, -1, 4, {3, 1, 0, 4}},  // the tail: tail moves back
        {DeleteAt, -1, 0, {1, 0, 4}},     // the first node
        {DeleteAt, -1, 1, {1, 4}},        // a middle node
        {DeleteBall, 5, 0, {1, 4}},       // not in the list: nothing
        {DeleteBall, 4, 0, {1}},          // the tail, by ball
        {DeleteBall, 1, 0, {}},           // the only node: tail is the sentinel again
        {Insert, 2, 0, {2}},              // the first insert into an empty list is also the tail
        {Append, 5, 0, {2, 5}},
    };
    for (const Step& step : steps) {
        switch (step.kind) {
            case Insert:
                EXPECT_TRUE(list.InsertNode(balls[step.ball]));
                break;
            case InsertBefore:
                EXPECT_TRUE(list.InsertNode(balls[step.ball], nodeAt(list, step.index)));
                break;
            case Append:
                EXPECT_TRUE(list.AppendNode(balls[step.ball]));
                break;
            case DeleteAt:
                list.DeleteNode(nodeAt(list, step.index));
                break;
            case DeleteBall:
                list.DeleteNode(balls[step.ball].get());
                break;
        }
        EXPECT_EQ(order(list), step.expected) << "after step with ball " << step.ball << " at " << step.index;
    }
    EXPECT_EQ(list.indexOfObject(balls[2]), 0);
    EXPECT_EQ(list.indexOfObject(balls[5]), 1);
    EXPECT_EQ(list.indexOfObject(balls[0]), -1);
    EXPECT_EQ(list.GetNode(balls[5]), list.tail);
}

TEST_F(DLinkListTest, RefusesInsertBeforeNothingAndNeverMatchesTheSentinel)
{
    balls.emplace_back(Ball::create());
    balls.emplace_back(Ball::create());
    DLinkList list(0);
    ASSERT_TRUE(list.init());
    EXPECT_FALSE(list.InsertNode(balls[0], nullptr));
    EXPECT_FALSE(list.InsertNode(balls[0], list.head));  // the sentinel has no prev
    list.head->ball = balls[1];                          // a marker parked in the sentinel
    EXPECT_EQ(list.GetNode(balls[1]), nullptr);
    EXPECT_EQ(list.indexOfObject(balls[1]), -1);
    list.DeleteNode(list.head);
    list.DeleteNode(balls[1].get());
    EXPECT_NE(list.head, nullptr);
    EXPECT_EQ(countLines("The list is NULL"), 3);  // indexOf and both deletes on an empty list
    list.head->ball = nullptr;
}

TEST_F(DLinkListTest, InitFillsWithRandomBallsThatDeletingNeverReleases)
{
    DLinkList empty(0);
    ASSERT_TRUE(empty.init());
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.tail, empty.head);
    empty.PrintLink();
    EXPECT_EQ(countLines("The list is NULL"), 1);

    DLinkList one(1);
    ASSERT_TRUE(one.init());
    ASSERT_EQ(one.GetLength(), 1);
    Ball* ball = one.first()->ball;
    EXPECT_TRUE(isColorBallType(ball->ballType));
    EXPECT_EQ(ball->functionType, kBallTypeNone);
    engine::RefPtr<Ball> held(ball);
    const unsigned references = ball->getReferenceCount();
    one.DeleteNode(one.first());
    EXPECT_EQ(ball->getReferenceCount(), references);
    EXPECT_EQ(one.tail, one.head);

    one.AppendNode(ball);
    one.DestroyDLinkList();
    EXPECT_EQ(one.head, nullptr);
    EXPECT_EQ(one.tail, nullptr);
    EXPECT_EQ(one.length, 0);
}
