#include "tools/assetgen/Jobs.h"

#include "gameplay/GameShape.h"

namespace assetgen {

std::vector<Job> allJobs()
{
    std::vector<Job> jobs = {
        {"music", buildMusic, false},
        {"balls.plist", buildBallsSheet},
        {"sounds", buildSoundEffects, false},
        {"welcomelayer.plist", buildWelcomeSheet},
        {"card", buildLevelCards},
        {"themeCard", buildThemeCards},
        {"screens", buildScreenFiles},
        {"effects", buildEffectFiles},
        {"fonts", buildFonts, false},
        // Fixed pixel sizes: the sharp pack has no copy.
        {"icons", buildAppIcons, false},
        {"accessory.plist", buildAccessorySheet},
        {"pausebg.plist", buildPauseSheet},
        {"themeSelect.plist", buildThemeSelectSheet},
    };
    jobs.push_back({"underlays", buildUnderlays});
    for (int level = 1; level <= shape::kLevelCount; ++level) {
        jobs.push_back({"bg/" + std::to_string(level), [level](Pack& pack) { buildLevelBackground(pack, level); }});
    }
    return jobs;
}

}  // namespace assetgen
