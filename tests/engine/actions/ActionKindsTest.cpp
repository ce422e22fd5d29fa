/*
 * Checks what the kinds of action do to a node, first through a table and then through single
 * rules. A table row prepares the node, makes the action and reads one property back as text, so a
 * single test body serves positions, scales, colours and visibility alike. The remaining tests
 * cover stacking, reversing, tags and cloning. They all depend on an action's first step advancing
 * it by zero, which is why they run one frame more than the durations add up to.
 */
#include <functional>
#include <string>

#include "ActionFixture.h"
#include "engine/actions/FadeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintActions.h"

namespace {

using namespace engine;

// Each kind starts from a prepared node and is checked halfway and at its end.
struct KindCase {
    std::string name;
    // Runs before the action is made and started, so relative kinds such as MoveBy begin from
    // known values.
    std::function<void(Node*)> prepare;
    // A factory rather than a ready action: the table is a global built before any test runs,
    // while the action is wanted only inside its own test.
    std::function<Action*()> make;
    std::function<std::string(const Node*)> read;
    std::string halfway;
    std::string end;
};

std::string position(const Node* n)
{
    // The casts cut fractions off towards zero, so the expected texts are whole numbers.
    return std::to_string(int(n->getPositionX())) + "," + std::to_string(int(n->getPositionY()));
}
std::string scale(const Node* n)
{
    // Four characters give two decimals only for values from 0 up to 10: 1.500000 becomes "1.50".
    return std::to_string(n->getScaleX()).substr(0, 4) + "," + std::to_string(n->getScaleY()).substr(0, 4);
}
std::string rotation(const Node* n)
{
    return std::to_string(int(n->getRotation()));
}
std::string opacity(const Node* n)
{
    return std::to_string(n->getOpacity());
}
std::string color(const Node* n)
{
    const Color3B c = n->getColor();
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Expected values follow from the prepared start. RotateTo from 350 to 10 takes the 20 degrees
// forward, so it reads 360 halfway and ends at 370, not wrapped to 10. FadeOut is at 127.5 halfway
// and reads 127.
const KindCase kCases[] = {
    {"MoveTo", [](Node* n) { n->setPosition(10, 20); },
     [] {
         return MoveTo::create(1, {30, 60});
     },
     position, "20,40", "30,60"},
    {"MoveBy", [](Node* n) { n->setPosition(10, 20); },
     [] {
         // The vector is a distance here: half of it added to (10, 20) gives (25, 50), and all of
         // it (40, 80).
         return MoveBy::create(1, {30, 60});
     },
     position, "25,50", "40,80"},
    {"ScaleTo", [](Node* n) { n->setScale(1); }, [] { return ScaleTo::create(1, 2, 3); }, scale, "1.50,2.00",
     "2.00,3.00"},
    {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(1, 2); }, scale, "3.00,3.00", "4.00,4.00"},
    {"RotateToTheShortWay", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(1, 10); }, rotation,
     "360", "370"},
    {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(1, -90); }, rotation, "-15", "-60"},
    {"FadeIn", [](Node* n) { n->setOpacity(55); }, [] { return FadeIn::create(1); }, opacity, "155", "255"},
    {"FadeOut", [](Node* n) { n->setOpacity(255); }, [] { return FadeOut::create(1); }, opacity, "127", "0"},
    {"FadeTo", [](Node* n) { n->setOpacity(0); }, [] { return FadeTo::create(1, 100); }, opacity, "50", "100"},
    {"TintTo",
     [](Node* n) {
         n->setColor({0, 100, 200});
     },
     [] { return TintTo::create(1, 100, 100, 0); }, color, "50,100,100", "100,100,0"},
    {"TintBy",
     [](Node* n) {
         n->setColor({100, 100, 100});
     },
     [] { return TintBy::create(1, 100, -100, 0); }, color, "150,50,100", "200,0,100"},
    {"Place", [](Node* n) { n->setPosition(0, 0); },
     [] {
         return Place::create({7, 8});
     },
     position, "7,8", "7,8"},
    {"Hide", [](Node* n) { n->setVisible(true); }, [] { return Hide::create(); },
     [](const Node* n) { return std::string(n->isVisible() ? "shown" : "hidden"); }, "hidden", "hidden"},
};

class ActionKinds : public ActionFixture, public testing::WithParamInterface<KindCase> {};

TEST_P(ActionKinds, ReachHalfwayAndTheirEnd)
{
    const KindCase& c = GetParam();
    c.prepare(node);
    node->runAction(c.make());
    // This frame only starts the action; the next one brings it to 0.5 of its 1 second. Instant
    // kinds are already done by then, so their halfway and end texts are equal.
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(c.read(node), c.halfway);
    frame(0.5f);
    EXPECT_EQ(c.read(node), c.end);
    EXPECT_FALSE(running(node));
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, ActionKinds, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KindCase>& testCase) { return testCase.param.name; });

class ActionRules : public ActionFixture {};

TEST_F(ActionRules, MovesStackWithPositionChangesMadeMeanwhile)
{
    node->runAction(MoveBy::create(1.0f, {100.0f, 0.0f}));
    frame(0.25f);
    frame(0.25f);
    // The move has covered 25 units by now. Its next step must add to the current position rather
    // than write one computed from the start, or this y of 5 would be lost.
    node->setPositionY(5.0f);
    frame(0.25f);
    EXPECT_EQ(node->getPosition(), (Vec2{50.0f, 5.0f}));
}

TEST_F(ActionRules, ReversesOfComposites)
{
    Sequence* forth = Sequence::create(MoveBy::create(0.5f, {10.0f, 0.0f}), RotateBy::create(0.5f, 90.0f), nullptr);
    node->runAction(Sequence::create(forth, forth->reverse(), nullptr));
    // Forth and back take 1 second each: one starting frame and four of 0.5 seconds.
    for (int i = 0; i < 5; ++i) {
        frame(0.5f);
    }
    EXPECT_EQ(node->getPosition(), Vec2::ZERO);
    EXPECT_EQ(node->getRotation(), 0.0f);
    // A MoveTo knows only its target, not where it would have to return to, so it has no reverse.
    EXPECT_EQ(MoveTo::create(1.0f, Vec2::ZERO)->reverse(), nullptr);
}

TEST_F(ActionRules, TagsFindAndStopActions)
{
    Action* move = MoveBy::create(1.0f, {10.0f, 0.0f});
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeOut::create(1.0f));
    EXPECT_EQ(node->getActionByTag(7), move);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2u);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionRules, ClonesRunIndependently)
{
    RefPtr<Node> other = Node::create();
    root->addChild(other);
    MoveBy* move = MoveBy::create(0.5f, {10.0f, 0.0f});
    node->runAction(move);
    // The clone is taken after the original has been started, yet it must keep its own target and
    // elapsed time.
    other->runAction(move->clone());
    frame(0.5f);
    frame(0.5f);
    EXPECT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(other->getPositionX(), 10.0f);
}

}  // namespace
