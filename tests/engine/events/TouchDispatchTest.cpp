/*
 * Checks which touch listeners are asked, in what order, and who keeps hearing a touch after it
 * began. Listeners from listen() log their name and a letter: b began, m moved, e ended with the x
 * position, c cancelled. Returning true from onTouchBegan claims the touch, and only claimers get
 * its later events; a claimer that swallows also hides it from those asked after it.
 */
#include <string>

#include "SceneFixture.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Node.h"

namespace {

using namespace engine;
using Code = EventTouch::EventCode;

class TouchDispatch : public SceneFixture {
protected:
    // Adds a listener on `node` that logs "<name><event>" and claims when `claims` says so.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // Captures name and claims by value, as these parameters are gone when the callback runs.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log += name + "b ";
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log += name + "m "; };
        listener->onTouchEnded = [this, name](Touch* t, Event*) {
            log += name + "e" + std::to_string(int(t->getLocation().x)) + " ";
        };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log += name + "c "; };
        // With a null node the listener is returned unregistered, for the caller to add with a
        // fixed priority.
        if (node) {
            dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        }
        return listener;
    }

    Node* child(Node* parent, int z)
    {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    std::string log;
};

TEST_F(TouchDispatch, AsksInReverseDrawOrder)
{
    Node* a = child(scene, 0);
    Node* b = child(scene, 1);
    // A child with negative z draws before its parent and the others after it, so C lies under A
    // and D above it.
    Node* c = child(a, -1);
    Node* d = child(a, 2);
    Node* e = child(scene, 1);  // same z as b, added later: drawn later
    for (auto [node, name] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}, {d, "D"}, {e, "E"}}) {
        listen(node, name, false, false);
    }
    touch(Code::BEGAN, {1, 1});
    EXPECT_EQ(log, "Eb Bb Db Ab Cb ");  // draw order: C A D B E
}

TEST_F(TouchDispatch, ClaimingListenerGetsTheRestAndSwallowingHidesTheTouch)
{
    Node* under = child(scene, 0);
    Node* middle = child(scene, 1);
    Node* top = child(scene, 2);
    listen(under, "U", true, false);
    listen(middle, "M", true, true);
    listen(top, "T", true, false);
    touch(Code::BEGAN, {1, 1});
    touch(Code::MOVED, {2, 2});
    touch(Code::ENDED, {3, 3});
    // T claims without swallowing, so M is asked too. M swallows, so U hears nothing, though it
    // would have claimed.
    EXPECT_EQ(log, "Tb Mb Tm Mm Te3 Me3 ");
    log.clear();
    touch(Code::MOVED, {4, 4});  // an ended touch is gone
    EXPECT_EQ(log, "");
}

TEST_F(TouchDispatch, UnclaimedTouchesBringNoMovesAndCancelReachesClaimers)
{
    listen(child(scene, 0), "A", false, true);
    listen(child(scene, 1), "B", true, false);
    touch(Code::BEGAN, {1, 1});
    touch(Code::MOVED, {2, 2});
    touch(Code::CANCELLED, {2, 2});
    // A is asked but claims nothing, so the move and the cancel go to B alone.
    EXPECT_EQ(log, "Bb Ab Bm Bc ");
}

TEST_F(TouchDispatch, FixedPrioritiesComeBeforeAndAfterTheSceneGraph)
{
    listen(child(scene, 0), "G", false, false);
    // Lower numbers are asked first, whatever the order of registration, and the scene graph sits
    // between the negative and the positive ones.
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "P", false, false), 5);
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "N", false, false), -5);
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "M", false, false), -10);
    touch(Code::BEGAN, {1, 1});
    EXPECT_EQ(log, "Mb Nb Gb Pb ");
}

TEST_F(TouchDispatch, ListenersOfNodesThatAreNotRunningAreSkipped)
{
    RefPtr<Node> detached = child(scene, 0);
    listen(detached, "D", true, true);
    RefPtr<Node> loose = Node::create();
    listen(loose, "L", true, true);
    listen(child(scene, -1), "S", false, false);
    // The RefPtr keeps the node alive, so it is skipped for not running rather than for being
    // destroyed. The loose node was never entered at all.
    detached->removeFromParentAndCleanup(false);
    touch(Code::BEGAN, {1, 1});
    EXPECT_EQ(log, "Sb ");
}

TEST_F(TouchDispatch, ListenersAddedOrRemovedDuringADispatchTakeEffectWithoutSkippingOthers)
{
    Node* low = child(scene, 0);
    Node* mid = child(scene, 1);
    Node* high = child(scene, 2);
    EventListener* lowListener = listen(low, "L", false, false);
    listen(mid, "M", false, false);
    EventListenerTouchOneByOne* highListener = listen(high, "H", false, false);
    highListener->onTouchBegan = [&](Touch*, Event*) {
        log += "Hb ";
        // L is still waiting in this dispatch, so its removal has to count at once. The new N is
        // on top, yet it is first asked for the next touch.
        dispatcher()->removeEventListener(lowListener);
        listen(child(scene, 3), "N", false, false);
        return false;
    };
    touch(Code::BEGAN, {1, 1});
    EXPECT_EQ(log, "Hb Mb ");
    log.clear();
    touch(Code::BEGAN, {1, 1});
    EXPECT_EQ(log, "Nb Hb Mb ");
}

TEST_F(TouchDispatch, ANodeRemovedInsideItsOwnHandlerLivesUntilTheHandlerReturns)
{
    Node* doomed = child(scene, 0);
    EventListenerTouchOneByOne* listener = listen(doomed, "X", false, false);
    listener->onTouchBegan = [&](Touch*, Event*) {
        doomed->removeFromParent();  // drops the last reference held by the tree
        // Reads the node after the tree has dropped it, so the dispatcher must hold it until the
        // callback returns.
        log += doomed->isRunning() ? "running " : "stopped ";
        return true;
    };
    listen(child(scene, -1), "Y", true, true);
    touch(Code::BEGAN, {1, 1});
    touch(Code::ENDED, {1, 1});
    // X claimed the touch, yet no Xe1 follows, because its node has left the scene by then. X does
    // not swallow, so Y is still asked.
    EXPECT_EQ(log, "stopped Yb Ye1 ");
}

TEST_F(TouchDispatch, EachFingerIsTrackedByItsId)
{
    listen(child(scene, 0), "A", true, false);
    dispatcher()->queueTouch(Code::BEGAN, 1, {10, 0});
    dispatcher()->queueTouch(Code::BEGAN, 2, {20, 0});
    dispatcher()->queueTouch(Code::ENDED, 2, {25, 0});
    dispatcher()->queueTouch(Code::ENDED, 1, {15, 0});
    frame();
    // One frame delivers all four events in queue order. The x values tell the fingers apart: 25
    // belongs to id 2 and 15 to id 1.
    EXPECT_EQ(log, "Ab Ab Ae25 Ae15 ");
}

struct TouchLayer : Layer {
    std::string log;
    bool onTouchBegan(Touch* touch, Event*) override
    {
        log += "began(" + std::to_string(int(touch->getLocation().x)) + "," +
               std::to_string(int(touch->getLocation().y)) + ") ";
        return true;
    }
    void onTouchMoved(Touch* touch, Event*) override
    {
        // The delta is the distance from the touch's previous position: 650 - 640 = 10.
        log += "moved(" + std::to_string(int(touch->getDelta().x)) + ") ";
    }
    void onTouchEnded(Touch*, Event*) override { log += "ended "; }
};

TEST_F(TouchDispatch, LayerSwitchRoutesTouchesToItsHandlersAndSwallowsByDefault)
{
    listen(child(scene, 0), "under", true, false);
    RefPtr<TouchLayer> layer = createWithInit<TouchLayer>();
    scene->addChild(layer, 1);
    layer->setTouchEnabled(true);
    touch(Code::BEGAN, {640, 360});
    touch(Code::MOVED, {650, 360});
    touch(Code::ENDED, {650, 360});
    EXPECT_EQ(layer->log, "began(640,360) moved(10) ended ");
    EXPECT_EQ(log, "");

    // With touch switched off the layer no longer stands in the way, and the next touch reaches
    // the listener below.
    layer->setTouchEnabled(false);
    layer->log.clear();
    touch(Code::BEGAN, {1, 1});
    EXPECT_EQ(layer->log, "");
    EXPECT_EQ(log, "underb ");
}

}  // namespace
