#pragma once

#include "engine/platform/Application.h"

// `glintrail-engine-demo`: a showcase of what the engine draws and how it reacts (sprites with
// every transform, a menu with a toggle, a scroll view of buttons, particles, a motion streak,
// labels and the fade transition), for eyeballing the engine without the game.
class EngineDemo : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
