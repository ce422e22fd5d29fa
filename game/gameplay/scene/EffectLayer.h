#pragma once

#include <vector>

#include "Base/ORVBaseLayer.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

enum EffectType {
    kEffectTypeFog = 0,
    kEffectTypeLiquid = 2,
    kEffectTypeRain = 3,
};

// A full-screen ambience over a screen's background: drifting fog, falling rain, or nothing.
// Both cover the whole visible area at any window shape: where it reaches past the fog band,
// copies of the band continue it (mirrored above and below, so each seam meets its own edge),
// each drawn once; the rain falls from over the whole visible width.
class EffectLayer : public orvgames::ORVBaseLayer {
public:
    // Each copy of the fog band covers this much width; the two copies join end to end.
    static constexpr float kFogBandWidth = 1440.0f;
    // Fixed per frame, not per second: the drift follows the frame rate.
    static constexpr float kFogStep = 2.0f;

    static EffectLayer* create(EffectType type);
    ~EffectLayer() override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;
    void onVisibleRectChanged() override;

    EffectType getEffectType() const { return effectType; }
    engine::Sprite* getFogSprite1() const { return fogSprite1; }
    engine::Sprite* getFogSprite2() const { return fogSprite2; }

private:
    void coverVisibleArea();
    void placeRain();

    EffectType effectType = kEffectTypeFog;
    engine::ParticleSystem* rain = nullptr;  // a child, once entered
    // Copies of the fog band past its two sprites, children, reused frame after frame.
    std::vector<engine::Sprite*> fogCover;
    // Children: the tree owns them.
    engine::Sprite* fogSprite1 = nullptr;
    engine::Sprite* fogSprite2 = nullptr;
};
