#pragma once

#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine
namespace orvgames {
struct PromotedGame;
}  // namespace orvgames

// Where a screen's ways lead, named by the place rather than by the screen that shows it. The
// screens ask this interface and the app installs the routes behind it at start
// (screenroutes::install), so no screen includes the screens it leads to and the screens never
// depend on each other in a loop. Each call makes a new scene or layer.
class Navigation {
public:
    virtual ~Navigation() = default;

    virtual engine::Scene* mainMenu() = 0;
    // The main menu's layer alone, which the theme select's way back puts in a plain scene.
    virtual engine::Node* mainMenuLayer() = 0;
    virtual engine::Scene* themeSelect() = 0;
    // The levels of the theme being browsed (the shared running-game values say which).
    virtual engine::Scene* levelSelect() = 0;
    // The game scene playing the current level.
    virtual engine::Scene* board() = 0;
    // The list of the maker's games, a dialog over the screen it opens on.
    virtual engine::Node* moreGames(const std::vector<orvgames::PromotedGame>& games) = 0;

    // The installed routes, or ones that lead nowhere (every call null) while none are; a fade
    // to null does nothing, so a screen without routes stays where it is.
    static Navigation& to();
    // Not owned: the routes outlive every screen.
    static void set(Navigation* navigation);
};
