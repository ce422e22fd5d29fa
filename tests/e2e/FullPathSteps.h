#pragma once

// What the whole-game test and the restarted game it launches share: the handover of the first
// run's data directory and gold, and the taps from the main menu to theme 1's levels.

#include <gtest/gtest.h>

#include "Data/ORVUserDefaultManager.h"
#include "GameSession.h"
#include "engine/ui/MenuItem.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/ThemeItem.h"

namespace fullpath {

constexpr const char* kDataDirVariable = "GLINTRAIL_E2E_DATA_DIR";
constexpr const char* kGoldVariable = "GLINTRAIL_E2E_GOLD";

inline orvgames::ORVUserDefaultManager& settings()
{
    return *orvgames::ORVUserDefaultManager::getInstance();
}

// The level card of `level` on the level select, or null.
inline engine::MenuItem* levelCard(int level)
{
    auto* screen = scenesearch::find<LevelSelectLayer>();
    for (const auto& menu : screen->getCardsLayer()->getChildren()) {
        for (const auto& child : menu->getChildren()) {
            if (auto* card = dynamic_cast<engine::MenuItem*>(child.get()); card && card->getTag() == level) {
                return card;
            }
        }
    }
    return nullptr;
}

inline bool isLocked(int level)
{
    return scenesearch::find<LevelSelectLayer>()->getCardsLayer()->getChildByTag(
               level + LevelSelectLayer::kLockTagOffset) != nullptr;
}

// From the main menu to the level select of theme 1, by taps.
inline void openThemeOne(GameSession& game)
{
    auto* menu = scenesearch::find<LayerWelcome>();
    game.host().tap(menu->getVisibleCenter() + engine::Vec2{15, -65});
    ASSERT_TRUE(game.waitFor<LayerThemeSelect>());
    auto* themes = scenesearch::find<LayerThemeSelect>();
    auto* card = static_cast<ThemeItem*>(themes->getPagesLayer()->getChildByTag(1));
    game.tap(scenesearch::find<engine::MenuItem>(card));
    ASSERT_TRUE(game.waitFor<LevelSelectLayer>());
}

}  // namespace fullpath
