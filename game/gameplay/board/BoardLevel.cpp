#include "gameplay/board/BoardLevel.h"

namespace {

// The newest level alive; the game plays one at a time.
BoardLevel::Membership gInPlay;

}  // namespace

BoardLevel::Membership BoardLevel::inPlay()
{
    return gInPlay;
}

BoardLevel::BoardLevel() : membership(std::make_shared<BoardLevel*>(this))
{
    gInPlay = membership;
}

BoardLevel::~BoardLevel()
{
    *membership = nullptr;
    if (gInPlay == membership) {
        gInPlay = nullptr;
    }
}
