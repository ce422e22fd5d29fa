#pragma once

#include <string>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The screens the game scene opens without knowing them: they are built in the layer above the
// board, which hands them over when the game starts. Each call makes a new node or scene; null
// when there is nothing to show.
class BoardScreens {
public:
    virtual ~BoardScreens() = default;

    // The names of the buttons a player looks for on these screens, for players that find them
    // on the stage (the person model): the pause overlay's Resume and Shop, the shop's close
    // button, and the shop's price button of a kind, kPriceButtonPrefix followed by its stem.
    static constexpr const char* kResumeButtonName = "resume";
    static constexpr const char* kShopButtonName = "shop";
    static constexpr const char* kCloseButtonName = "close";
    static constexpr const char* kPriceButtonPrefix = "buy ";

    // The overlay over the paused board; it reaches the game scene through its parent.
    virtual engine::Node* createPauseOverlay() = 0;
    virtual engine::Node* createShop() = 0;
    // The scene after the level, for a win or a loss.
    virtual engine::Scene* createResultScene(bool won) = 0;
    // A full-screen picture that continues past its edges on a window of any shape.
    virtual engine::Node* createBackdrop(const std::string& file) = 0;

    // Null until the app sets them; a board without them opens no screen and stays where it is
    // when the level ends.
    static BoardScreens* current();
    // Not owned: the screens outlive every game scene.
    static void set(BoardScreens* screens);
};
