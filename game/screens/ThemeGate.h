#pragma once

#include <functional>

// Pictures that may arrive after the game starts: a host that streams the asset pack (the
// browser's page, one part per theme) installs a gate, and the screens that open a theme's
// cards or levels pass through it. Without a gate every theme is there. Main thread only.
namespace themegate {

// Calls `ready` once the theme's pictures are there: at once, or later from the host's loop.
// A request still waiting may be dropped for a newer one, so `ready` must stand on its own.
using Gate = std::function<void(int theme, std::function<void()> ready)>;

void install(Gate gate);
void whenThemeReady(int theme, std::function<void()> ready);
void whenLevelReady(int level, std::function<void()> ready);

}  // namespace themegate
