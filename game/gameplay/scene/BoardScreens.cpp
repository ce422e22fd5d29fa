#include "gameplay/scene/BoardScreens.h"

namespace {

BoardScreens* installed = nullptr;

}  // namespace

BoardScreens* BoardScreens::current()
{
    return installed;
}

void BoardScreens::set(BoardScreens* screens)
{
    installed = screens;
}
