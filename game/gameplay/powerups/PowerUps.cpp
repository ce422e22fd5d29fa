#include "gameplay/powerups/PowerUps.h"

#include <algorithm>
#include <utility>

namespace powerups {
namespace {

// One row a kind, in the order of the kinds, so a kind finds its row by its number.
constexpr bool everyKindInOrder()
{
    for (std::size_t i = 0; i < kPowerUps.size(); ++i) {
        if (kPowerUps[i].kind != kBallTypePause + static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(everyKindInOrder(), "kPowerUps has a row for every function type, in the order of the types");

using Order = std::array<const PowerUp*, kPowerUps.size()>;

// The rows with a place (above 0) in `place`, by that place.
template <int PowerUp::*place>
const std::pair<Order, std::size_t>& orderBy()
{
    static const std::pair<Order, std::size_t> order = [] {
        std::pair<Order, std::size_t> made{};
        for (const PowerUp& row : kPowerUps) {
            if (row.*place > 0) {
                made.first[made.second++] = &row;
            }
        }
        std::sort(made.first.begin(), made.first.begin() + static_cast<std::ptrdiff_t>(made.second),
                  [](const PowerUp* a, const PowerUp* b) { return a->*place < b->*place; });
        return made;
    }();
    return order;
}

}  // namespace

std::string colourlessPicture(const PowerUp& powerUp)
{
    return std::string("fb") + powerUp.stem + ".png";
}

std::string picture(const PowerUp& powerUp, int colour)
{
    if (!powerUp.onColours || colour == kBallTypeNone) {
        return colourlessPicture(powerUp);
    }
    return "b0" + std::to_string(colour - 50) + powerUp.stem + ".png";
}

const PowerUp* find(int kind)
{
    if (kind < kBallTypePause || kind > kLastFunctionType) {
        return nullptr;
    }
    return &kPowerUps[static_cast<std::size_t>(kind - kBallTypePause)];
}

std::span<const PowerUp* const> inPanelOrder()
{
    const auto& [rows, count] = orderBy<&PowerUp::panelOrder>();
    return {rows.data(), count};
}

std::span<const PowerUp* const> inRescueOrder()
{
    const auto& [rows, count] = orderBy<&PowerUp::rescueOrder>();
    return {rows.data(), count};
}

void handStocksToInventory()
{
    static const auto stocks = [] {
        std::array<ORVIAPHelper::Stock, kPowerUps.size()> made{};
        std::transform(kPowerUps.begin(), kPowerUps.end(), made.begin(), [](const PowerUp& row) {
            return ORVIAPHelper::Stock{row.kind, row.stock, row.stockKey, row.scrambledStock, row.startingStock};
        });
        return made;
    }();
    ORVIAPHelper::setStocks(stocks);
}

}  // namespace powerups
