#pragma once

#include "Base/ORVBaseLayer.h"

// The first screen: the logo on white while the shared sheets, the level records and the music
// load, then a fade to the main menu a second later.
class LayerLoading : public orvgames::ORVBaseLayer {
public:
    static constexpr float kShowSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // An opaque white layer with the loading layer above it.
    static engine::Scene* scene();
    static LayerLoading* create();
    bool init() override;
    void update(float dt) override;

    // Everything the menus and the board need loaded first; runs synchronously, the sheets
    // decoding side by side.
    static void preloadGameData();
    void enterNextScene(float dt);

private:
    // The shared sheets (decoding side by side) and the music.
    static void preloadMedia();

    int _updates = 0;
};
