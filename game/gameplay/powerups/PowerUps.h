#pragma once

#include "gameplay/board/BallType.h"

#include "Data/ORVIAPHelper.h"

#include <array>
#include <span>
#include <string>

// Every kind of function ball as the game around the board knows it, in one table: the balls'
// pictures, the panel, the shop, the player's stock and the bots all read it here.
namespace powerups {

struct PowerUp {
    BallType kind;
    // Its pictures: "fb<stem>.png" colourless and "b0<c><stem>.png" on a ball of colour c.
    const char* stem;
    // False: a ball of a colour shows the colourless picture all the same.
    bool onColours;
    // What rises from a chain ball turned into one; null for nothing.
    const char* icon;
    // Gold for one in the shop.
    int price;
    // Where the player's stock is kept: the inventory's field, the store key, and whether through
    // the scrambled settings store (otherwise a plain integer in the engine's store).
    int orvgames::ORVIAPHelper::*stock;
    const char* stockKey;
    bool scrambledStock;
    int startingStock;
    // Place on the function-ball panel and in the shop, from 1; 0 for neither.
    int panelOrder;
    // The order in which the casual player reaches for it when the chain nears the hole, from 1;
    // 0 never.
    int rescueOrder;
};

using orvgames::ORVIAPHelper;

inline constexpr std::array<PowerUp, 10> kPowerUps{{
    {kBallTypePause, "pause", true, "pause.png", 15, &ORVIAPHelper::_pauseCount, "bonusFBPause", false, 3, 3, 2},
    {kBallTypeBomb, "bomb", true, "bomb.png", 25, &ORVIAPHelper::_bombCount, "bonusFBExplosion", false, 3, 2, 4},
    {kBallTypeBackward, "backward", true, "backward.png", 25, &ORVIAPHelper::_backwardCount, "bonusFBBackward", false,
     3, 1, 1},
    {kBallTypeMatchAll, "matchall", false, nullptr, 15, &ORVIAPHelper::_matchAllCount, "fbkey001", true, 3, 4, 0},
    {kBallTypeDye, "dye", false, nullptr, 25, &ORVIAPHelper::_dyeCount, "fbkey002", true, 3, 6, 0},
    {kBallTypeLightning, "lightning", true, "lightning.png", 20, &ORVIAPHelper::_lightningCount, "fbkey003", true, 3, 5,
     0},
    {kBallTypeSameColor, "samecolor", true, "clear.png", 20, &ORVIAPHelper::_sameColorCount, "fbkey004", true, 3, 7, 0},
    {kBallTypeSlowDown, "slowdown", true, "slowdown.png", 15, &ORVIAPHelper::_slowDownCount, "fbkey005", true, 3, 8, 3},
    {kBallTypeAim, "aim", true, "aim.png", 0, &ORVIAPHelper::_aimCount, "fbkey006", true, 0, 0, 0},
    {kBallTypeArrow, "arrow", true, "arrow.png", 0, &ORVIAPHelper::_arrowCount, "fbkey007", true, 0, 0, 0},
}};

// "fb<stem>.png".
std::string colourlessPicture(const PowerUp& powerUp);
// The picture of a ball of `colour` (a colour ball type, or kBallTypeNone) carrying it.
std::string picture(const PowerUp& powerUp, int colour);

// The row of a kind; null for a type that is no power-up.
const PowerUp* find(int kind);
// The kinds on the panel (and in the shop), in the order shown.
std::span<const PowerUp* const> inPanelOrder();
// The kinds the casual player reaches for, first choice first.
std::span<const PowerUp* const> inRescueOrder();
// Hands the stocks to the player's inventory; before its first use.
void handStocksToInventory();

}  // namespace powerups
