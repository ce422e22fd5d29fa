#include "Playtest.h"

#include "Campaign.h"
#include "Games.h"
#include "LevelDesign.h"
#include "Playability.h"
#include "Plot.h"
#include "Report.h"

#include "gameplay/track/LevelCatalogue.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Targets of the difficulty curve, as win shares.
constexpr double kExpertWinShare = 0.95;
constexpr double kFirstThemeCasualMin = 0.90;
constexpr double kLastThemeCasualMin = 0.20;
constexpr double kLastThemeCasualMax = 0.50;
constexpr double kMaxThemeRise = 0.10;
constexpr double kLevelCasualMin = 0.10;

struct Game {
    int level = 0;
    std::uint32_t seed = 0;
    bool casual = false;
    bool won = false;
    double seconds = 0.0;
};

// Each game in a fresh data directory that holds what the campaigns hold on reaching its level.
bool playAll(const PlaytestOptions& options, const std::map<int, Holdings>& arrivals, std::vector<Game>& games)
{
    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) / ("leveldesign-playtest-" + std::to_string(::getpid()));
    std::size_t next = 0;
    std::size_t done = 0;
    bool prepared = true;
    const NextGame take = [&]() -> std::optional<GameRequest> {
        if (!prepared || next >= games.size()) {
            return std::nullopt;
        }
        GameRequest request;
        request.level = games[next].level;
        request.seed = games[next].seed;
        request.casual = games[next].casual;
        request.dataDir = work / ("data-" + std::to_string(next));
        request.tag = next++;
        const auto held = arrivals.find(request.level);
        std::string error;
        if (held != arrivals.end() && !prepareDataDir(request.dataDir, held->second, error)) {
            std::fprintf(stderr, "leveldesign: %s\n", error.c_str());
            prepared = false;
            return std::nullopt;
        }
        return request;
    };
    const GameDone finished = [&](const GameRequest& request, const GameResult& result) {
        Game& game = games[request.tag];
        game.won = result.won;
        game.seconds = static_cast<double>(result.frames) / kFramesPerSecond;
        std::error_code removed;
        fs::remove_all(request.dataDir, removed);
        if (++done % 200 == 0) {
            std::fprintf(stderr, "leveldesign: %zu of %zu games played\n", done, games.size());
        }
    };
    const bool ok = runGames(options.program, options.jobs, take, finished);
    fs::remove_all(work, ec);
    return ok && prepared && done == games.size();
}

// Theme averages of a share per level; themes without levels in the table are NaN-free zeros
// and are reported as absent by the caller through `counted`.
std::vector<double> themeAverages(const std::vector<LevelPlaytest>& levels, bool casual, std::vector<int>& counted)
{
    // Index 0 is theme 1, here and in `counted`.
    std::vector<double> sums(LevelCatalogue::kThemeCount, 0.0);
    counted.assign(LevelCatalogue::kThemeCount, 0);
    for (const LevelPlaytest& l : levels) {
        const int t = LevelCatalogue::themeOfLevel(l.level) - 1;
        // Shares are taken per level before averaging, so each level weighs the same: 18 of 20 and
        // 14 of 20 give (0.9 + 0.7) / 2 = 0.8. The max avoids dividing by zero seeds.
        sums[static_cast<std::size_t>(t)] +=
            static_cast<double>(casual ? l.casualWins : l.expertWins) / std::max(l.seeds, 1);
        ++counted[static_cast<std::size_t>(t)];
    }
    for (std::size_t t = 0; t < sums.size(); ++t) {
        sums[t] = counted[t] > 0 ? sums[t] / counted[t] : 0.0;
    }
    return sums;
}

bool writeCsv(const std::string& path, const std::vector<LevelPlaytest>& levels)
{
    std::ostringstream out;
    out << "level,samples,roll_in_fill_percent,seconds_to_hole,expert_wins,casual_wins,seeds,"
           "median_casual_win_seconds\n";
    char line[256];
    for (const LevelPlaytest& l : levels) {
        std::snprintf(line, sizeof line, "%d,%d,%.1f,%.1f,%d,%d,%d,%.1f\n", l.level, l.samples, l.rollInFillPercent,
                      l.secondsToHole, l.expertWins, l.casualWins, l.seeds, l.medianCasualWinSeconds);
        out << line;
    }
    return replaceFile(path, out.str());
}

bool writePlot(const std::string& path, const std::vector<LevelPlaytest>& levels)
{
    constexpr double kTop = 40.0;
    constexpr double kHeight = 430.0;
    Plot plot(520);
    cairo_t* cr = plot.context();
    auto y = [&](double share) { return kTop + (1.0 - share) * kHeight; };
    plot.themeBands(kTop, kHeight);
    for (int p = 0; p <= 10; ++p) {
        char label[16];
        std::snprintf(label, sizeof label, "%d%%", p * 10);
        plot.gridLine(y(p / 10.0), label, p % 5 == 0);
    }
    auto share = [&](std::size_t i, bool casual) {
        const LevelPlaytest& l = levels[i];
        return std::pair(plot.x(l.level),
                         y(static_cast<double>(casual ? l.casualWins : l.expertWins) / std::max(l.seeds, 1)));
    };
    plot.series(
        levels.size(), [&](std::size_t i) { return share(i, false); }, 0.15, 0.45, 0.85, true);
    plot.series(
        levels.size(), [&](std::size_t i) { return share(i, true); }, 0.9, 0.4, 0.1, true);
    // The casual player's theme averages as steps.
    std::vector<int> counted;
    const std::vector<double> casualThemes = themeAverages(levels, true, counted);
    cairo_set_source_rgb(cr, 0.55, 0.15, 0.0);
    cairo_set_line_width(cr, 3.0);
    for (int t = 0; t < LevelCatalogue::kThemeCount; ++t) {
        if (counted[static_cast<std::size_t>(t)] == 0) {
            continue;
        }
        cairo_move_to(cr, plot.x(t * 10 + 0.5), y(casualThemes[static_cast<std::size_t>(t)]));
        cairo_line_to(cr, plot.x(t * 10 + 10.5), y(casualThemes[static_cast<std::size_t>(t)]));
        cairo_stroke(cr);
    }
    plot.legend(24, {{"Wins by level:", 0.1, 0.1, 0.1},
                     {"expert bot", 0.15, 0.45, 0.85},
                     {"casual player", 0.9, 0.4, 0.1},
                     {"casual theme average", 0.55, 0.15, 0.0}});
    return plot.write(path);
}

}  // namespace

std::vector<std::string> playtestShortfalls(const std::vector<LevelPlaytest>& levels)
{
    std::vector<std::string> misses;
    char text[160];
    for (const LevelPlaytest& l : levels) {
        // The win limits scale with the seeds: with 20 the expert needs 0.95 x 20 = 19 wins.
        const double seeds = std::max(l.seeds, 1);
        if (l.expertWins < kExpertWinShare * seeds) {
            std::snprintf(text, sizeof text, "level %d: the expert won %d of %d", l.level, l.expertWins, l.seeds);
            misses.push_back(text);
        }
        if (l.casualWins < kLevelCasualMin * seeds) {
            std::snprintf(text, sizeof text, "level %d: the casual player won %d of %d", l.level, l.casualWins,
                          l.seeds);
            misses.push_back(text);
        }
    }
    std::vector<int> counted;
    const std::vector<double> themes = themeAverages(levels, true, counted);
    const std::size_t last = themes.size() - 1;
    // The theme checks skip themes without levels, so a run over part of the game is judged only
    // on what it played.
    if (counted[0] > 0 && themes[0] < kFirstThemeCasualMin) {
        std::snprintf(text, sizeof text, "theme 1: the casual player won %.0f %%, not at least %.0f %%",
                      themes[0] * 100, kFirstThemeCasualMin * 100);
        misses.push_back(text);
    }
    // Both ends count: a last theme that is too easy misses its target just as one that is too
    // hard does.
    if (counted[last] > 0 && (themes[last] < kLastThemeCasualMin || themes[last] > kLastThemeCasualMax)) {
        std::snprintf(text, sizeof text, "theme %zu: the casual player won %.0f %%, not %.0f to %.0f %%", last + 1,
                      themes[last] * 100, kLastThemeCasualMin * 100, kLastThemeCasualMax * 100);
        misses.push_back(text);
    }
    for (std::size_t t = 1; t < themes.size(); ++t) {
        // Only a rise is limited; a drop of any size passes here. The tiny allowance keeps
        // rounding from failing a rise of exactly ten points. In the message `t` is already the
        // number of the theme before.
        if (counted[t] > 0 && counted[t - 1] > 0 && themes[t] > themes[t - 1] + kMaxThemeRise + 1e-9) {
            std::snprintf(text, sizeof text, "theme %zu: the casual player won %.0f %%, up from %.0f %% in theme %zu",
                          t + 1, themes[t] * 100, themes[t - 1] * 100, t);
            misses.push_back(text);
        }
    }
    return misses;
}

int playtest(const PlaytestOptions& options)
{
    std::vector<Game> games;
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        for (int casual = 0; casual < 2; ++casual) {
            for (int seed = 1; seed <= options.seeds; ++seed) {
                games.push_back({level, static_cast<std::uint32_t>(seed), casual == 1});
            }
        }
    }
    std::map<int, Holdings> arrivals;
    std::string error;
    if (!medianHoldingsOnArrival(options.campaignCsv, arrivals, error)) {
        std::fprintf(stderr, "leveldesign: %s; every game starts from a fresh install\n", error.c_str());
    }
    std::fprintf(stderr, "leveldesign: playing %zu games, %d at a time, with %s\n", games.size(), options.jobs,
                 options.program.c_str());
    if (!playAll(options, arrivals, games)) {
        std::fprintf(stderr, "leveldesign: a game could not be played; nothing written\n");
        return 2;
    }
    std::vector<LevelPlaytest> levels;
    for (int level = options.firstLevel; level <= options.lastLevel; ++level) {
        LevelPlaytest row;
        row.level = level;
        row.seeds = options.seeds;
        const NoShotRun run = playWithoutShots(catalogueDesign(level));
        row.samples = run.samples;
        row.rollInFillPercent = run.rollInFill * 100.0;
        row.secondsToHole = run.secondsToHole;
        std::vector<double> wins;
        for (const Game& g : games) {
            if (g.level != level || !g.won) {
                continue;
            }
            if (g.casual) {
                ++row.casualWins;
                wins.push_back(g.seconds);
            } else {
                ++row.expertWins;
            }
        }
        row.medianCasualWinSeconds = median(wins);
        levels.push_back(row);
    }
    if (!writeCsv(options.csvPath, levels) || !writePlot(options.pngPath, levels)) {
        std::fprintf(stderr, "leveldesign: cannot write %s or %s\n", options.csvPath.c_str(), options.pngPath.c_str());
        return 2;
    }
    std::vector<int> counted;
    const std::vector<double> expert = themeAverages(levels, false, counted);
    const std::vector<double> casual = themeAverages(levels, true, counted);
    std::printf("theme  expert  casual\n");
    for (int t = 0; t < LevelCatalogue::kThemeCount; ++t) {
        if (counted[static_cast<std::size_t>(t)] > 0) {
            std::printf("%5d  %5.1f%%  %5.1f%%\n", t + 1, expert[static_cast<std::size_t>(t)] * 100,
                        casual[static_cast<std::size_t>(t)] * 100);
        }
    }
    std::printf("wrote %s and %s\n", options.csvPath.c_str(), options.pngPath.c_str());
    const std::vector<std::string> misses = playtestShortfalls(levels);
    for (const std::string& miss : misses) {
        std::printf("target missed: %s\n", miss.c_str());
    }
    return misses.empty() ? 0 : 1;
}
