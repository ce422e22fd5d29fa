/*
 * Checks how nodes map points between their own space, their parent's and the world, and what box
 * they cover in the parent. A table of placements drives one parameterised test that maps a point
 * out and back in; two more tests cover a chain of ancestors and the bounding box. The expected
 * numbers take y as pointing up and positive rotation as clockwise. Created nodes sit in the
 * shared autorelease pool, so each test ends by draining it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"

namespace {

using namespace engine;

void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y of (" << actual.x << ", " << actual.y << ")";
}

// Worked row, Scaled: the anchor is the point (50, 25) and sits on the position (0, 0). The local
// corner (100, 50) lies (50, 25) away from it, so scaling by 2 and 3 puts it at (100, 75).
struct PlacementCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    float scaleX;
    float scaleY;
    float rotation;
    // When true, the position places the corner, yet rotation still pivots on the anchor: a half
    // turn about (50, 25) sends (0, 0) to (100, 50).
    bool ignoreAnchor;
    Vec2 local;     // a point in the node
    Vec2 inParent;  // where it lands
};

// Content size 100 × 50 throughout.
const PlacementCase kPlacements[] = {
    {"Plain", {10, 20}, {0, 0}, 1, 1, 0, false, {0, 0}, {10, 20}},
    {"AnchorCentred", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, false, {50, 25}, {10, 20}},
    {"Scaled", {0, 0}, {0.5f, 0.5f}, 2, 3, 0, false, {100, 50}, {100, 75}},
    {"ClockwiseQuarterTurn", {0, 0}, {0, 0}, 1, 1, 90, false, {10, 0}, {0, -10}},
    {"TurnAboutTheAnchor", {50, 25}, {0.5f, 0.5f}, 1, 1, 180, false, {100, 50}, {0, 0}},
    {"IgnoredAnchorPlacesTheCorner", {10, 20}, {0.5f, 0.5f}, 1, 1, 0, true, {0, 0}, {10, 20}},
    {"IgnoredAnchorStillTurnsAboutIt", {0, 0}, {0.5f, 0.5f}, 1, 1, 180, true, {0, 0}, {100, 50}},
};

class NodePlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(NodePlacement, MapsNodePointsIntoTheParentAndBack)
{
    const PlacementCase& c = GetParam();
    RefPtr<Node> parent = Node::create();
    Node* node = Node::create();
    parent->addChild(node);
    node->setContentSize({100, 50});
    node->setAnchorPoint(c.anchor);
    node->setPosition(c.position);
    node->setScaleX(c.scaleX);
    node->setScaleY(c.scaleY);
    node->setRotation(c.rotation);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    // The parent keeps its default transform, so world space equals the parent space of the table.
    expectNear(node->convertToWorldSpace(c.local), c.inParent);
    expectNear(node->convertToNodeSpace(c.inParent), c.local);
    AutoreleasePool::getInstance().drain();
}

INSTANTIATE_TEST_SUITE_P(Cases, NodePlacement, testing::ValuesIn(kPlacements),
                         [](const testing::TestParamInfo<PlacementCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

TEST(NodeGeometry, WorldSpaceComposesTheAncestors)
{
    RefPtr<Node> root = Node::create();
    Node* middle = Node::create();
    Node* leaf = Node::create();
    root->addChild(middle);
    middle->addChild(leaf);
    root->setPosition(100, 100);
    middle->setScale(2);
    middle->setRotation(90);
    leaf->setPosition(10, 0);
    // (10, 0) doubles to (20, 0), turns clockwise to (0, -20), and root moves it to (100, 80).
    expectNear(leaf->convertToWorldSpace(Vec2::ZERO), {100, 80});
    expectNear(leaf->convertToNodeSpace({100, 80}), Vec2::ZERO);
    leaf->setContentSize({4, 4});
    leaf->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The AR calls measure from the anchor, which stays on the position; the touch below is
    // measured from the corner, hence (2, 2).
    expectNear(leaf->convertToWorldSpaceAR(Vec2::ZERO), {100, 80});
    expectNear(leaf->convertToNodeSpaceAR({100, 80}), Vec2::ZERO);
    const Touch touch(1, {100, 80});
    expectNear(leaf->convertTouchToNodeSpace(&touch), {2, 2});
    AutoreleasePool::getInstance().drain();
}

TEST(NodeGeometry, BoundingBoxIsTheContentInTheParentSpace)
{
    RefPtr<Node> node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    node->setPosition(100, 50);
    node->setScale(0.5f);
    // 40 × 20 halves to 20 × 10 around (100, 50), so the origin is (90, 45). The quarter turn
    // below swaps the sides and moves the origin to (95, 40).
    EXPECT_EQ(node->getBoundingBox(), (Rect{90, 45, 20, 10}));
    node->setRotation(90);
    const Rect turned = node->getBoundingBox();
    EXPECT_NEAR(turned.getMinX(), 95, 1e-3f);
    EXPECT_NEAR(turned.getMinY(), 40, 1e-3f);
    EXPECT_NEAR(turned.size.width, 10, 1e-3f);
    EXPECT_NEAR(turned.size.height, 20, 1e-3f);
    AutoreleasePool::getInstance().drain();
}

}  // namespace
