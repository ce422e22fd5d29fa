/*
 * Checks two things a base layer does when it is created: it caches the edge points of the visible
 * area, taken from the director's view, and it passes the texture key parts on to the engine. The
 * view therefore has to be set before the layer is made.
 */
#include <gtest/gtest.h>

#include "Base/ORVBaseLayer.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/TextureArchiveKey.h"

namespace {

using engine::Vec2;

// Exposes the cached edge points.
struct ProbeLayer : orvgames::ORVBaseLayer {
    Vec2 bottomCenter() const { return _visibleBottomCenter; }
    Vec2 bottomRight() const { return _visibleBottomRight; }
    Vec2 topLeft() const { return _visibleTopLeft; }
    Vec2 topCenter() const { return _visibleTopCenter; }
};

class ORVBaseLayerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The director is shared by all tests, so a view left here would carry its screen size
        // into the next one.
        engine::Director::getInstance()->setView(nullptr);
        engine::AutoreleasePool::getInstance().drain();
    }
};

TEST_F(ORVBaseLayerTest, CachesTheVisiblePartOfTheDesignArea)
{
    // 3:2 fills the screen and crops 100 units on each side.
    engine::View* view = engine::View::create("test", {1440, 960});
    // The scales are 1440 / 1280 = 1.125 and 960 / 720 = 1.333. NO_BORDER takes the larger, so
    // 1440 / 1.333 = 1080 units of the width stay visible, starting at (1280 - 1080) / 2 = 100.
    view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::NO_BORDER);
    engine::Director::getInstance()->setView(view);

    engine::RefPtr<ProbeLayer> layer = engine::createWithInit<ProbeLayer>();
    EXPECT_EQ(layer->getVisibleSize(), (engine::Size{1080, 720}));
    EXPECT_EQ(layer->getVisibleOrigin(), (Vec2{100, 0}));
    EXPECT_EQ(layer->getVisibleCenter(), (Vec2{640, 360}));
    EXPECT_EQ(layer->bottomCenter(), (Vec2{640, 0}));
    EXPECT_EQ(layer->bottomRight(), (Vec2{1180, 0}));
    EXPECT_EQ(layer->topLeft(), (Vec2{100, 720}));
    EXPECT_EQ(layer->topCenter(), (Vec2{640, 720}));
}

TEST_F(ORVBaseLayerTest, TheTextureKeyReachesTheEngineInOrder)
{
    // Four different values reveal swapped parts: index 2, for example, must hold 33.
    orvgames::ORVBaseLayer::initKeyPart(11, 22, 33, 44);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(engine::getTextureArchiveKeyPart(i), static_cast<unsigned>(11 * (i + 1)));
    }
    // Part 0 is wiped in the engine only, so reading 11 again shows that creating a layer sends
    // the remembered key once more.
    engine::setTextureArchiveKeyPart(0, 0);
    engine::RefPtr<orvgames::ORVBaseLayer> layer = orvgames::ORVBaseLayer::create();
    EXPECT_EQ(engine::getTextureArchiveKeyPart(0), 11u);
}

}  // namespace
