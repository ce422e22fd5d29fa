#pragma once

#include <string>
#include <vector>

#include "support/TempDirectory.h"

// A small stand-in for the asset pack in a temporary directory: every sheet the screens load,
// each holding every frame they ask for, and the picture files, all plain coloured rectangles
// of known sizes. Buttons are 100 x 50, so a test can tap them where the screens put them.
class ScreenAssets {
public:
    static constexpr int kButtonWidth = 100;
    static constexpr int kButtonHeight = 50;
    static constexpr int kCardWidth = 200;
    static constexpr int kCardHeight = 300;

    ScreenAssets();
    const std::string& root() const { return _directory.path(); }

private:
    TempDirectory _directory;
};
