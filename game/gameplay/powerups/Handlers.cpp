#include "gameplay/powerups/Handlers.h"

#include <iterator>

namespace powerups {
namespace {

// By kind, from kBallTypePause; apart from the power-up table, which the balls read, so that
// reading a ball's picture does not reach what the power-ups do.
constexpr const Handler& (*kHandlers[])() = {
    &pauseHandler,     &bombHandler,       &backwardHandler, &matchAllHandler, &dyeHandler,
    &lightningHandler, &sameColourHandler, &slowDownHandler, &aimHandler,      &arrowHandler,
};
static_assert(std::size(kHandlers) == kLastFunctionType - kBallTypePause + 1,
              "kHandlers has a handler for every function type, in the order of the types");

}  // namespace

const Handler* handlerOf(int kind)
{
    if (kind < kBallTypePause || kind > kLastFunctionType) {
        return nullptr;
    }
    return &kHandlers[static_cast<std::size_t>(kind - kBallTypePause)]();
}

}  // namespace powerups
