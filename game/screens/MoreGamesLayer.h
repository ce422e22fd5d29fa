#pragma once

#include <vector>

#include "Promotion/ORVBridge.h"
#include "screens/DialogLayer.h"

namespace engine {
class MenuItem;
}  // namespace engine

// The maker's other games, as the promotion service lists them, over the screen it was opened
// from: each with its picture, title, line and an Open button that opens its page; Back closes.
// Modal like the shop: it takes every touch and key while it is open.
class MoreGamesLayer : public DialogLayer {
public:
    static constexpr const char* kTitle = "More Games";
    static constexpr int kZOrder = 800;
    // As many as the panel holds; the service's order decides which.
    static constexpr std::size_t kMostShown = 5;

    static MoreGamesLayer* create(const std::vector<orvgames::PromotedGame>& games);
    bool init(const std::vector<orvgames::PromotedGame>& games);

    // The games shown, top to bottom, and the Open button of each.
    const std::vector<orvgames::PromotedGame>& getGames() const { return _games; }
    const std::vector<engine::MenuItem*>& getOpenButtons() const { return _openButtons; }
    engine::MenuItem* getBackButton() const { return _back; }

private:
    void onBack() override;
    void addRow(const orvgames::PromotedGame& game, const engine::Vec2& centre);

    std::vector<orvgames::PromotedGame> _games;
    std::vector<engine::MenuItem*> _openButtons;  // in the tree
    engine::MenuItem* _back = nullptr;            // in the tree
};
