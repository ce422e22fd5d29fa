#pragma once

#include "gameplay/board/BallType.h"

#include "Data/ORVIAPHelper.h"

#include "engine/base/Color.h"

#include <array>
#include <span>
#include <string>

// Every kind of function ball as the game around the board knows it, in one table: the balls'
// pictures, the panel, the shop, the player's stock and the bots all read it here. What each kind
// does is its handler's (Handlers.h).
namespace powerups {

struct PowerUp {
    BallType kind;
    // As the shop's panel names it.
    const char* name;
    // Its pictures: "fb<stem>.png" colourless and "b0<c><stem>.png" on a ball of colour c.
    const char* stem;
    // False: a ball of a colour shows the colourless picture all the same.
    bool onColours;
    // What rises from a chain ball turned into one; null for nothing.
    const char* icon;
    // The colour of a fired one's streak.
    engine::Color3B tint;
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
    // A rescue: the order in which the casual player reaches for it when the chain nears the
    // hole, and buys it when none is left, from 1; 0 for the others, which it uses on a crowded
    // board.
    int rescueOrder;
    // What it does, in a few words under its name in the shop; empty for kinds not sold.
    const char* description;
};

using orvgames::ORVIAPHelper;

inline constexpr std::array<PowerUp, kLastFunctionType - kBallTypePause + 1> kPowerUps{{
    {.kind = kBallTypePause,
     .name = "Pause",
     .stem = "pause",
     .onColours = true,
     .icon = "pause.png",
     .tint = {62, 126, 147},
     .price = 15,
     .stock = &ORVIAPHelper::_pauseCount,
     .stockKey = "bonusFBPause",
     .scrambledStock = false,
     .startingStock = 3,
     .panelOrder = 3,
     .rescueOrder = 2,
     .description = "halts the chain 7 s"},
    {.kind = kBallTypeBomb,
     .name = "Bomb",
     .stem = "bomb",
     .onColours = true,
     .icon = "bomb.png",
     .tint = {0, 0, 0},
     .price = 25,
     .stock = &ORVIAPHelper::_bombCount,
     .stockKey = "bonusFBExplosion",
     .scrambledStock = false,
     .startingStock = 3,
     .panelOrder = 2,
     .rescueOrder = 4,
     .description = "blasts all nearby"},
    {.kind = kBallTypeBackward,
     .name = "Backward",
     .stem = "backward",
     .onColours = true,
     .icon = "backward.png",
     .tint = {6, 121, 106},
     .price = 25,
     .stock = &ORVIAPHelper::_backwardCount,
     .stockKey = "bonusFBBackward",
     .scrambledStock = false,
     .startingStock = 3,
     .panelOrder = 1,
     .rescueOrder = 1,
     .description = "rolls the chain back"},
    {.kind = kBallTypeMatchAll,
     .name = "Match All",
     .stem = "matchall",
     .onColours = false,
     .icon = nullptr,
     .tint = {242, 184, 115},
     .price = 15,
     .stock = &ORVIAPHelper::_matchAllCount,
     .stockKey = "fbkey001",
     .scrambledStock = true,
     .startingStock = 3,
     .panelOrder = 4,
     .rescueOrder = 0,
     .description = "clears 7 in a row"},
    {.kind = kBallTypeDye,
     .name = "Dye",
     .stem = "dye",
     .onColours = false,
     .icon = nullptr,
     .tint = {140, 21, 106},
     .price = 25,
     .stock = &ORVIAPHelper::_dyeCount,
     .stockKey = "fbkey002",
     .scrambledStock = true,
     .startingStock = 3,
     .panelOrder = 6,
     .rescueOrder = 0,
     .description = "recolours a line"},
    {.kind = kBallTypeLightning,
     .name = "Lightning",
     .stem = "lightning",
     .onColours = true,
     .icon = "lightning.png",
     .tint = {9, 54, 96},
     .price = 20,
     .stock = &ORVIAPHelper::_lightningCount,
     .stockKey = "fbkey003",
     .scrambledStock = true,
     .startingStock = 3,
     .panelOrder = 5,
     .rescueOrder = 0,
     .description = "three bolts strike"},
    {.kind = kBallTypeSameColor,
     .name = "Same Colour",
     .stem = "samecolor",
     .onColours = true,
     .icon = "clear.png",
     .tint = {81, 131, 20},
     .price = 20,
     .stock = &ORVIAPHelper::_sameColorCount,
     .stockKey = "fbkey004",
     .scrambledStock = true,
     .startingStock = 3,
     .panelOrder = 7,
     .rescueOrder = 0,
     .description = "clears one colour"},
    {.kind = kBallTypeSlowDown,
     .name = "Slow Down",
     .stem = "slowdown",
     .onColours = true,
     .icon = "slowdown.png",
     .tint = {122, 25, 20},
     .price = 15,
     .stock = &ORVIAPHelper::_slowDownCount,
     .stockKey = "fbkey005",
     .scrambledStock = true,
     .startingStock = 3,
     .panelOrder = 8,
     .rescueOrder = 3,
     .description = "half speed for 7 s"},
    {.kind = kBallTypeAim,
     .name = "Aim",
     .stem = "aim",
     .onColours = true,
     .icon = "aim.png",
     .tint = {100, 100, 100},
     .price = 0,
     .stock = &ORVIAPHelper::_aimCount,
     .stockKey = "fbkey006",
     .scrambledStock = true,
     .startingStock = 0,
     .panelOrder = 0,
     .rescueOrder = 0,
     .description = ""},
    {.kind = kBallTypeArrow,
     .name = "Arrow",
     .stem = "arrow",
     .onColours = true,
     .icon = "arrow.png",
     .tint = {246, 231, 150},
     .price = 0,
     .stock = &ORVIAPHelper::_arrowCount,
     .stockKey = "fbkey007",
     .scrambledStock = true,
     .startingStock = 0,
     .panelOrder = 0,
     .rescueOrder = 0,
     .description = ""},
}};

// "fb<stem>.png".
std::string colourlessPicture(const PowerUp& powerUp);
// The picture of a ball of `colour` (a colour ball type, or kBallTypeNone) carrying it.
std::string picture(const PowerUp& powerUp, int colour);

// The row of a kind; null for a type that is no power-up.
const PowerUp* find(int kind);
// The kinds on the panel (and in the shop), in the order shown.
std::span<const PowerUp* const> inPanelOrder();
// The rescues, first choice first.
std::span<const PowerUp* const> inRescueOrder();
// Hands the stocks to the player's inventory; before its first use.
void handStocksToInventory();

}  // namespace powerups
