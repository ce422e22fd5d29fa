#pragma once

// The routes between the screens, in the one place that knows them all: where each screen's ways
// lead (Navigation) and what the game scene opens of the screens (BoardScreens). The app installs
// them at start, as do fixtures that show screens without the app; again is harmless.
namespace screenroutes {

void install();

}  // namespace screenroutes
