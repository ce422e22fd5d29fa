#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/Pack.h"

namespace assetgen {

// One independent piece of the pack; jobs run in parallel and share nothing but the pack.
struct Job {
    std::string name;
    std::function<void(Pack&)> run;
    // False for the sounds and fonts, which a sharper pack leaves out.
    bool drawsPictures = true;
};

// Every job of the pack, the longest first so that the threads finish together.
std::vector<Job> allJobs();

// The sheets.
void buildBallsSheet(Pack& pack);
void buildAccessorySheet(Pack& pack);
void buildPauseSheet(Pack& pack);
void buildThemeSelectSheet(Pack& pack);
void buildWelcomeSheet(Pack& pack);

// Picture files.
void buildScreenFiles(Pack& pack);
void buildThemeCards(Pack& pack);
void buildLevelCards(Pack& pack);
// Level backgrounds, painted from the catalogue's own tracks.
void buildLevelBackground(Pack& pack, int level);
void buildUnderlays(Pack& pack);
void buildEffectFiles(Pack& pack);
void buildAppIcons(Pack& pack);

// Sounds.
void buildSoundEffects(Pack& pack);
void buildMusic(Pack& pack);
void buildFonts(Pack& pack);

}  // namespace assetgen
