#include "screens/ThemeGate.h"

#include <utility>

#include "gameplay/GameShape.h"

namespace themegate {
namespace {

Gate& installed()
{
    static Gate gate;
    return gate;
}

}  // namespace

void install(Gate gate)
{
    installed() = std::move(gate);
}

void whenThemeReady(int theme, std::function<void()> ready)
{
    if (installed()) {
        installed()(theme, std::move(ready));
    } else {
        ready();
    }
}

void whenLevelReady(int level, std::function<void()> ready)
{
    whenThemeReady(shape::isLevel(level) ? shape::themeOfLevel(level) : 1, std::move(ready));
}

}  // namespace themegate
