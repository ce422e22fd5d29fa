#pragma once

#include <cstdint>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

namespace orvgames {

// The base of the game's screens: caches the geometry of the visible part of the design area
// when it is initialised and again whenever the frame changes size, and hands the
// texture-archive key to the engine.
class ORVBaseLayer : public engine::Layer {
public:
    static ORVBaseLayer* create();
    // A scene holding one base layer.
    static engine::Scene* scene();
    bool init() override;

    // Remembers the 128-bit texture-archive key and hands it to the engine, part 1 first.
    static void initKeyPart(unsigned part1, unsigned part2, unsigned part3, unsigned part4);

    const engine::Size& getVisibleSize() const { return _visibleSize; }
    const engine::Vec2& getVisibleOrigin() const { return _visibleOrigin; }
    const engine::Vec2& getVisibleCenter() const { return _visibleCenter; }

    // Refreshes the cached geometry, then lays the screen out again.
    void onVisibleRectChanged() override;

protected:
    // Places what the screen placed from the visible area; runs after every change of the frame.
    // The nodes stay, and so does the screen's state.
    virtual void layoutScreen() {}

    engine::Size _visibleSize;
    engine::Vec2 _visibleOrigin;
    engine::Vec2 _visibleCenter;
    engine::Vec2 _visibleBottomCenter;
    engine::Vec2 _visibleBottomRight;
    engine::Vec2 _visibleTopLeft;
    engine::Vec2 _visibleTopCenter;
    float _contentScaleFactor = 1.0f;

private:
    void cacheVisibleGeometry();
    static void handKeyToEngine();

    static std::uint32_t _keyPart1;
    static std::uint32_t _keyPart2;
    static std::uint32_t _keyPart3;
    static std::uint32_t _keyPart4;
};

}  // namespace orvgames
