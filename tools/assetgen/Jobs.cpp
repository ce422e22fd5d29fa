#include "tools/assetgen/Jobs.h"

namespace assetgen {

std::vector<Job> allJobs() {
    return {
        {"music", buildMusic},
        {"balls.plist", buildBallsSheet},
        {"sounds", buildSoundEffects},
        {"welcomelayer.plist", buildWelcomeSheet},
        {"card", buildLevelCards},
        {"themeCard", buildThemeCards},
        {"screens", buildScreenFiles},
        {"effects", buildEffectFiles},
        {"fonts", buildFonts},
        {"accessory.plist", buildAccessorySheet},
        {"pausebg.plist", buildPauseSheet},
        {"themeSelect.plist", buildThemeSelectSheet},
    };
}

}  // namespace assetgen
