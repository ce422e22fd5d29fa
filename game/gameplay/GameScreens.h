#pragma once

#include <functional>

namespace engine {
class Layer;
class Node;
class Scene;
}  // namespace engine

// The overlays and the result screen the board opens. The screens register their own makers at
// start-up; until a maker is set the board uses a plain stand-in, so it always plays.
namespace gamescreens {

struct Makers {
    std::function<engine::Layer*()> pauseOverlay;
    std::function<engine::Layer*()> shop;
    std::function<engine::Node*(int mode)> functionBallPanel;
    std::function<engine::Scene*(bool win)> resultScene;
};

Makers& makers();

// What the board calls: the registered maker, else the stand-in.
engine::Layer* createPauseOverlay();
engine::Layer* createShop();
// Null while no panel maker is registered: the board then shows no panel.
engine::Node* createFunctionBallPanel(int mode);
engine::Scene* createResultScene(bool win);

}  // namespace gamescreens
