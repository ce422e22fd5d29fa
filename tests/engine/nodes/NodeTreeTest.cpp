/*
 * Checks the node tree: child order, lookup and removal, ownership, and how opacity and colour
 * pass from parent to child. Nodes that add their name to a string when drawn make the visiting
 * order comparable as text. Raw node pointers stay usable after removal from a parent because the
 * autorelease pool still holds a reference until it is drained at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace {

using namespace engine;

// Records the draw order by name.
struct Drawn : Node {
    std::string* order = nullptr;
    void draw(Renderer*, const AffineTransform&) override { *order += getName(); }
};

RefPtr<Drawn> drawn(std::string* order, const std::string& name)
{
    RefPtr<Drawn> node = createWithInit<Drawn>();
    node->order = order;
    node->setName(name);
    return node;
}

std::string childNames(const Node* parent)
{
    std::string names;
    for (Node* child : parent->getChildren()) {
        names += child->getName();
    }
    return names;
}

TEST(NodeTree, ChildrenSortByZOrderKeepingInsertionOrderForEqualOnes)
{
    std::string order;
    RefPtr<Drawn> parent = drawn(&order, "P");
    const std::pair<const char*, int> children[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 1}, {"e", -1}};
    for (const auto& [name, z] : children) {
        parent->addChild(drawn(&order, name), z);
    }
    // Sorted by z, with ties in order of insertion: b and e at -1, a and c at 0, d at 1.
    EXPECT_EQ(childNames(parent), "beacd");
    parent->reorderChild(parent->getChildByName("a"), 0);
    // Reordering to the same z still counts as a new arrival, so a moves behind c. In the same way
    // d goes behind b and e when it drops to -1 below.
    EXPECT_EQ(childNames(parent), "becad");
    parent->getChildByName("d")->setLocalZOrder(-1);
    EXPECT_EQ(childNames(parent), "bedca");

    parent->getChildByName("e")->addChild(drawn(&order, "f"), 2);
    parent->getChildByName("e")->addChild(drawn(&order, "g"), -3);
    parent->getChildByName("c")->setVisible(false);
    parent->visit(nullptr, AffineTransform::IDENTITY);
    // The same rule holds at each level: e draws g (-3), itself, then f (2). P comes after b, e
    // and d, and before a, while c is hidden.
    EXPECT_EQ(order, "bgefdPa");  // z < 0 first, then the node, then the rest; hidden subtrees skipped
    AutoreleasePool::getInstance().drain();
}

TEST(NodeTree, LookupsAndRemovalsByTagAndName)
{
    RefPtr<Node> parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 0, 10086);
    parent->addChild(second, 3, "second");
    EXPECT_EQ(parent->getChildByTag(10086), first);
    EXPECT_EQ(parent->getChildByName("second"), second);
    EXPECT_EQ(second->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(1), nullptr);
    parent->removeChildByTag(10086);
    EXPECT_EQ(parent->getChildByTag(10086), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    second->removeFromParent();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    AutoreleasePool::getInstance().drain();
}

TEST(NodeTree, ParentRetainsChildrenAndUserObjects)
{
    struct Probe : Ref {
        bool* destroyed;
        explicit Probe(bool* d) : destroyed(d) {}
        ~Probe() override { *destroyed = true; }
    };
    bool objectDestroyed = false;
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    auto* object = new Probe(&objectDestroyed);
    child->setUserObject(object);
    // Leaves the node's reference as the only one, so the object's life now hangs on the child.
    object->release();
    int data = 5;
    child->setUserData(&data);
    AutoreleasePool::getInstance().drain();
    // The drain took away the pool's reference; the one left belongs to the parent.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getUserData(), &data);
    EXPECT_FALSE(objectDestroyed);
    // Dropping the last reference to the child destroys it, and with it the user object.
    parent->removeAllChildren();
    EXPECT_TRUE(objectDestroyed);
}

TEST(NodeTree, CascadedOpacityAndColourMultiplyDownTheTree)
{
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    child->setColor({255, 128, 0});
    grandchild->setOpacity(128);

    parent->setOpacity(128);
    // The switch sits on the parent: its own setting decides whether its opacity reaches the
    // children.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    child->setCascadeOpacityEnabled(true);
    child->setCascadeColorEnabled(true);
    // 128 × 128 / 255 is about 64, and the grandchild gets 128 × 64 / 255, about 32.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 32);
    parent->setColor({128, 255, 255});
    // Each channel is multiplied on its own: red is reduced by parent, green by child, and blue is
    // 0 from child on.
    EXPECT_EQ(grandchild->getDisplayedColor(), (Color3B{128, 128, 0}));

    Node* late = Node::create();
    child->addChild(late);
    // A child added later takes on the cascade at once: 255 × 64 / 255 is 64.
    EXPECT_EQ(late->getDisplayedOpacity(), 64);

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    // With the parent left out, only the child's 128 still applies: 128 × 128 / 255 is about 64.
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);

    late->removeFromParent();
    parent->addChild(late);
    // The new parent no longer cascades opacity, so the factor from the old parent must be gone.
    EXPECT_EQ(late->getDisplayedOpacity(), 255);
    AutoreleasePool::getInstance().drain();
}

}  // namespace
