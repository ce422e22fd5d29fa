#include "tools/assetgen/Jobs.h"

namespace assetgen {

std::vector<Job> allJobs() {
    return {
        {"balls.plist", buildBallsSheet},
        {"welcomelayer.plist", buildWelcomeSheet},
        {"card", buildLevelCards},
        {"themeCard", buildThemeCards},
        {"screens", buildScreenFiles},
        {"accessory.plist", buildAccessorySheet},
        {"pausebg.plist", buildPauseSheet},
        {"themeSelect.plist", buildThemeSelectSheet},
    };
}

}  // namespace assetgen
