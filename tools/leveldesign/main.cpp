// Designs, checks and previews the game's 110 level tracks.
#include "Campaign.h"
#include "Check.h"
#include "DataFile.h"
#include "Designer.h"
#include "Families.h"
#include "LevelDesign.h"
#include "Playtest.h"
#include "Preview.h"
#include "Report.h"
#include "Rules.h"
#include "TrackMetrics.h"

#include "gameplay/track/LevelCatalogue.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void usage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: leveldesign [--designer] --check\n"
                 "       leveldesign [--designer] --preview DIR\n"
                 "       leveldesign [--designer] --dump-track N\n"
                 "       leveldesign --write FILE\n"
                 "       leveldesign --verify FILE\n"
                 "       leveldesign --playtest [--seeds N] [--jobs N] [--levels A-B] [--program FILE]\n"
                 "                              [--csv FILE] [--png FILE] [--from-campaign FILE]\n"
                 "       leveldesign --campaign [--seeds N] [--first-seed S] [--jobs N] [--levels A-B]\n"
                 "                              [--program FILE] [--csv FILE] [--png FILE]\n"
                 "  --check        check every level against the track rules and the game's progression\n"
                 "  --preview DIR  draw contact sheets of the tracks (PNG) into DIR\n"
                 "  --dump-track N print level N's samples as index,x,y,angle\n"
                 "  --write FILE   design levels 3 ... 110 and write the catalogue's data file\n"
                 "  --verify FILE  check that FILE is what --write would write now\n"
                 "  --designer     work on fresh designs instead of the catalogue built into the game\n"
                 "  --playtest     play every level with the expert bot and the casual player over N seeds\n"
                 "                 (default 20), N games at a time (default 6), each starting with the gold and\n"
                 "                 stock the campaigns hold on reaching the level (--from-campaign, default\n"
                 "                 docs/campaign.csv), and write the win rates as CSV and PNG (default\n"
                 "                 docs/difficulty.csv and docs/difficulty.png)\n"
                 "  --campaign     play N campaigns (default 20, seeds S, S+1, ...; default 1), each from a\n"
                 "                 fresh install, the levels in order with the casual player, a lost level\n"
                 "                 again up to 20 tries; write the tries, minutes, gold and stock per level\n"
                 "                 and campaign as CSV and PNG (default docs/campaign.csv, docs/campaign.png)\n"
                 "                 and the campaign section of ./README.md between its markers (else print it);\n"
                 "                 exit 1 naming each target missed\n");
}

// Succeeds only when strtol read at least one digit and stopped at the end of the text, so an
// empty string and "12x" both fail. level is written on success alone.
bool parseLevel(const char* text, int& level)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || !LevelCatalogue::isValidLevel(static_cast<int>(value))) {
        return false;
    }
    level = static_cast<int>(value);
    return true;
}

// A given level comes from the catalogue even when fresh is set. The faults that designLevel
// reports are dropped here, so a fresh design that breaks rules is still returned; only designAll
// acts on them.
LevelDesign levelFrom(int level, bool fresh)
{
    if (fresh && !isGivenLevel(level)) {
        return designLevel(level).design;
    }
    return catalogueDesign(level);
}

// Level n ends up at index n - 1.
std::vector<LevelDesign> allLevels(bool fresh)
{
    std::vector<LevelDesign> levels;
    for (int level = 1; level <= LevelCatalogue::kLevelCount; ++level) {
        levels.push_back(levelFrom(level, fresh));
    }
    return levels;
}

int check(bool fresh)
{
    return checkLevels(allLevels(fresh), stdout);
}

int dumpTrack(int level, bool fresh)
{
    const std::vector<CurvePoint> track = buildDesignTrack(levelFrom(level, fresh));
    for (std::size_t i = 0; i < track.size(); ++i) {
        // Nine significant digits are enough to read a float back as the same value, so dumps can
        // be compared as text.
        std::printf("%zu,%.9g,%.9g,%.9g\n", i, static_cast<double>(track[i].position.x),
                    static_cast<double>(track[i].position.y), static_cast<double>(track[i].angle));
    }
    return 0;
}

int preview(const std::string& directory, bool fresh)
{
    std::error_code ec;
    // With an error_code the call reports failure through ec instead of throwing, and a directory
    // that already exists is no error.
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        std::fprintf(stderr, "leveldesign: cannot create %s: %s\n", directory.c_str(), ec.message().c_str());
        return 1;
    }
    std::string error;
    if (!writePreviews(allLevels(fresh), directory, error)) {
        std::fprintf(stderr, "leveldesign: %s\n", error.c_str());
        return 1;
    }
    std::printf("contact sheets written to %s\n", directory.c_str());
    return 0;
}

// The data file's text for fresh designs of levels 3 ... 110; false when a level cannot be
// designed within the rules.
bool designAll(std::string& source)
{
    std::vector<LevelDesign> designs;
    int faulty = 0;
    // Goes on after a faulty level, so that one run reports the faults of all of them. Levels 1
    // and 2 are not part of the data file.
    for (int level = 3; level <= LevelCatalogue::kLevelCount; ++level) {
        DesignOutcome outcome = designLevel(level);
        for (const std::string& fault : outcome.faults) {
            std::fprintf(stderr, "level %d (%s): %s\n", level, outcome.design.family.c_str(), fault.c_str());
        }
        // Counts levels, not faults: a level with three faults adds 1.
        faulty += outcome.faults.empty() ? 0 : 1;
        // The design is moved away here, so the messages that read its family have to come first.
        designs.push_back(std::move(outcome.design));
    }
    if (faulty > 0) {
        std::fprintf(stderr, "leveldesign: %d levels could not be designed within the rules\n", faulty);
        return false;
    }
    // Reached only without faults; on failure the caller's string stays as it was.
    source = designedLevelsSource(designs);
    return true;
}

int write(const std::string& path)
{
    std::string source;
    if (!designAll(source)) {
        std::fprintf(stderr, "leveldesign: nothing written\n");
        return 1;
    }
    if (!replaceFile(path, source)) {
        std::fprintf(stderr, "leveldesign: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("wrote levels 3 to %d to %s\n", LevelCatalogue::kLevelCount, path.c_str());
    return 0;
}

// Designs all levels again and compares the text byte for byte, so a match depends on designLevel
// giving the same design on each run. Nothing is written to the file.
int verify(const std::string& path)
{
    std::string source;
    if (!designAll(source)) {
        return 1;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string current((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read from the buffer and leave the stream's own flags alone. What shows here
    // is a failed open, which sets the fail flag without the end-of-file flag.
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "leveldesign: cannot read %s\n", path.c_str());
        return 1;
    }
    if (current != source) {
        std::fprintf(stderr, "leveldesign: %s is not what the designer makes now; regenerate it with --write\n",
                     path.c_str());
        return 1;
    }
    std::printf("%s is up to date\n", path.c_str());
    return 0;
}

}  // namespace

// Both bounds are allowed values. The range is tested on the long before narrowing, so a number
// too large for int is refused, and out keeps its default on failure.
bool parseCount(const char* text, int low, int high, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// --playtest and the options after it.
int playtestFrom(int argc, char** argv, int i)
{
    PlaytestOptions options;
    options.program = GLINTRAIL_PROGRAM;
    for (++i; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool ok = value != nullptr;
        if (arg == "--seeds" && ok) {
            ok = parseCount(value, 1, 1000, options.seeds);
        } else if (arg == "--jobs" && ok) {
            ok = parseCount(value, 1, 64, options.jobs);
        } else if (arg == "--levels" && ok) {
            const std::string range = value;
            const std::size_t dash = range.find('-');
            const std::string from = range.substr(0, dash);
            const std::string to = dash == std::string::npos ? from : range.substr(dash + 1);
            ok = parseLevel(from.c_str(), options.firstLevel) && parseLevel(to.c_str(), options.lastLevel) &&
                 options.firstLevel <= options.lastLevel;
        } else if (arg == "--program" && ok) {
            options.program = value;
        } else if (arg == "--csv" && ok) {
            options.csvPath = value;
        } else if (arg == "--png" && ok) {
            options.pngPath = value;
        } else if (arg == "--from-campaign" && ok) {
            options.campaignCsv = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "leveldesign: bad or incomplete playtest option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
        ++i;
    }
    return playtest(options);
}

// --campaign and the options after it.
int campaignFrom(int argc, char** argv, int i)
{
    CampaignOptions options;
    options.program = GLINTRAIL_PROGRAM;
    options.command = "build/release/tools/leveldesign/leveldesign";
    for (int at = i; at < argc; ++at) {
        options.command += ' ';
        options.command += argv[at];
    }
    std::string error;
    if (!parseCampaignOptions(std::vector<std::string>(argv + i + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "leveldesign: %s\n", error.c_str());
        usage(stderr);
        return 2;
    }
    return runCampaigns(options);
}

int main(int argc, char** argv)
{
    bool fresh = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--designer") {
            fresh = true;
        } else if (arg == "--check") {
            return check(fresh);
        } else if (arg == "--preview" && hasValue) {
            return preview(argv[i + 1], fresh);
        } else if (arg == "--dump-track" && hasValue) {
            int level = 0;
            if (!parseLevel(argv[i + 1], level)) {
                std::fprintf(stderr, "leveldesign: no level %s (levels are 1 to %d)\n", argv[i + 1],
                             LevelCatalogue::kLevelCount);
                return 2;
            }
            return dumpTrack(level, fresh);
        } else if (arg == "--write" && hasValue) {
            return write(argv[i + 1]);
        } else if (arg == "--verify" && hasValue) {
            return verify(argv[i + 1]);
        } else if (arg == "--playtest") {
            return playtestFrom(argc, argv, i);
        } else if (arg == "--campaign") {
            return campaignFrom(argc, argv, i);
        } else if (arg == "--help" || arg == "-h") {
            usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "leveldesign: unknown or incomplete option %s\n", arg.c_str());
            usage(stderr);
            return 2;
        }
    }
    usage(stderr);
    return 2;
}
