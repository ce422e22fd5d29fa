#include "Playtest.h"

#include "LevelDesign.h"
#include "Playability.h"

#include "LevelLauncher.h"
#include "gameplay/track/LevelCatalogue.h"

#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Targets of the difficulty curve, as win shares.
constexpr double kExpertWinShare = 0.95;
constexpr double kFirstThemeCasualMin = 0.90;
constexpr double kLastThemeCasualMin = 0.20;
constexpr double kLastThemeCasualMax = 0.50;
constexpr double kMaxThemeRise = 0.10;
constexpr double kLevelCasualMin = 0.10;
// A game that runs this long (ten minutes) counts as not won.
constexpr unsigned long kFrameCap = 36000;
constexpr double kFramesPerSecond = 60.0;

struct Game {
    int level = 0;
    int seed = 0;
    bool casual = false;
    bool won = false;
    double seconds = 0.0;
    bool failed = false;
};

struct Running {
    pid_t pid = -1;
    std::size_t game = 0;
    fs::path output;
    fs::path dataDir;
};

// Starts one game of the real program; its standard output goes to a file of its own.
bool start(const std::string& program, const fs::path& work, std::size_t index, const Game& game, Running& run)
{
    run.game = index;
    run.output = work / ("game-" + std::to_string(index) + ".out");
    run.dataDir = work / ("data-" + std::to_string(index));
    std::error_code ec;
    fs::create_directories(run.dataDir, ec);
    const std::string level = std::to_string(game.level);
    const std::string seed = std::to_string(game.seed);
    const std::string frames = std::to_string(kFrameCap);
    const std::string dataDir = run.dataDir.string();
    std::vector<std::string> args = {program, "--headless", "--mute", "--level",
                                     level,   "--seed",     seed,     "--frames",
                                     frames,  "--data-dir", dataDir,  game.casual ? "--autoplay=casual" : "--autoplay"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int error = posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "leveldesign: cannot start %s: %s\n", program.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

// The exit status says how the game ended (won, lost, or still playing at the frame cap);
// the program's last line, "won score=... frames=N wall=...", how long it took.
void finish(const Running& run, int status, Game& game)
{
    std::ifstream in(run.output);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    game.failed = (exit != kLevelRunWon && exit != kLevelRunLost && exit != kLevelRunStillPlaying) || last.empty();
    game.won = exit == kLevelRunWon;
    const std::size_t at = last.find("frames=");
    if (at != std::string::npos) {
        game.seconds = std::strtod(last.c_str() + at + 7, nullptr) / kFramesPerSecond;
    }
    std::error_code ec;
    fs::remove(run.output, ec);
    fs::remove_all(run.dataDir, ec);
}

bool playAll(const PlaytestOptions& options, std::vector<Game>& games)
{
    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) / ("leveldesign-playtest-" + std::to_string(::getpid()));
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "leveldesign: cannot create %s: %s\n", work.c_str(), ec.message().c_str());
        return false;
    }
    std::map<pid_t, Running> running;
    std::size_t next = 0;
    std::size_t done = 0;
    bool ok = true;
    while (done < games.size()) {
        while (ok && next < games.size() && static_cast<int>(running.size()) < options.jobs) {
            Running run;
            if (!start(options.program, work, next, games[next], run)) {
                ok = false;
                break;
            }
            running[run.pid] = run;
            ++next;
        }
        if (running.empty()) {
            break;
        }
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        const auto found = running.find(pid);
        if (found == running.end()) {
            continue;
        }
        finish(found->second, status, games[found->second.game]);
        ok = ok && !games[found->second.game].failed;
        running.erase(found);
        ++done;
        if (done % 200 == 0) {
            std::fprintf(stderr, "leveldesign: %zu of %zu games played\n", done, games.size());
        }
    }
    fs::remove_all(work, ec);
    return ok && done == games.size();
}

double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Theme averages of a share per level; themes without levels in the table are NaN-free zeros
// and are reported as absent by the caller through `counted`.
std::vector<double> themeAverages(const std::vector<LevelPlaytest>& levels, bool casual, std::vector<int>& counted)
{
    std::vector<double> sums(LevelCatalogue::kThemeCount, 0.0);
    counted.assign(LevelCatalogue::kThemeCount, 0);
    for (const LevelPlaytest& l : levels) {
        const int t = LevelCatalogue::themeOfLevel(l.level) - 1;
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
    const std::string tmp = path + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        file << out.str();
        if (!file.flush()) {
            return false;
        }
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

bool writePlot(const std::string& path, const std::vector<LevelPlaytest>& levels)
{
    constexpr int kWidth = 1200;
    constexpr int kHeight = 520;
    constexpr double kLeft = 60.0;
    constexpr double kRight = 20.0;
    constexpr double kTop = 40.0;
    constexpr double kBottom = 50.0;
    using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
    using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight), cairo_surface_destroy);
    Context context(cairo_create(surface.get()), cairo_destroy);
    cairo_t* cr = context.get();
    const double plotW = kWidth - kLeft - kRight;
    const double plotH = kHeight - kTop - kBottom;
    const int count = LevelCatalogue::kLevelCount;
    auto x = [&](double level) { return kLeft + (level - 0.5) / count * plotW; };
    auto y = [&](double share) { return kTop + (1.0 - share) * plotH; };

    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);
    // Theme bands and labels.
    for (int t = 0; t < LevelCatalogue::kThemeCount; ++t) {
        const double from = x(t * 10 + 0.5);
        const double to = x(t * 10 + 10.5);
        if (t % 2 == 0) {
            cairo_set_source_rgb(cr, 0.95, 0.95, 0.97);
            cairo_rectangle(cr, from, kTop, to - from, plotH);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        char label[32];
        std::snprintf(label, sizeof label, "theme %d", t + 1);
        cairo_move_to(cr, from + 6, kHeight - 18);
        cairo_show_text(cr, label);
    }
    // Grid lines every 10 %.
    for (int p = 0; p <= 10; ++p) {
        cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
        cairo_set_line_width(cr, p % 5 == 0 ? 1.2 : 0.6);
        cairo_move_to(cr, kLeft, y(p / 10.0));
        cairo_line_to(cr, kWidth - kRight, y(p / 10.0));
        cairo_stroke(cr);
        char label[16];
        std::snprintf(label, sizeof label, "%d%%", p * 10);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_move_to(cr, 12, y(p / 10.0) + 4);
        cairo_show_text(cr, label);
    }
    auto series = [&](bool casual, double r, double g, double b) {
        cairo_set_source_rgb(cr, r, g, b);
        cairo_set_line_width(cr, 1.8);
        bool first = true;
        for (const LevelPlaytest& l : levels) {
            const double share = static_cast<double>(casual ? l.casualWins : l.expertWins) / std::max(l.seeds, 1);
            if (first) {
                cairo_move_to(cr, x(l.level), y(share));
                first = false;
            } else {
                cairo_line_to(cr, x(l.level), y(share));
            }
        }
        cairo_stroke(cr);
        for (const LevelPlaytest& l : levels) {
            const double share = static_cast<double>(casual ? l.casualWins : l.expertWins) / std::max(l.seeds, 1);
            cairo_arc(cr, x(l.level), y(share), 2.5, 0, 2 * 3.1415926);
            cairo_fill(cr);
        }
    };
    series(false, 0.15, 0.45, 0.85);
    series(true, 0.9, 0.4, 0.1);
    // The casual player's theme averages as steps.
    std::vector<int> counted;
    const std::vector<double> casualThemes = themeAverages(levels, true, counted);
    cairo_set_source_rgb(cr, 0.55, 0.15, 0.0);
    cairo_set_line_width(cr, 3.0);
    for (int t = 0; t < LevelCatalogue::kThemeCount; ++t) {
        if (counted[static_cast<std::size_t>(t)] == 0) {
            continue;
        }
        cairo_move_to(cr, x(t * 10 + 0.5), y(casualThemes[static_cast<std::size_t>(t)]));
        cairo_line_to(cr, x(t * 10 + 10.5), y(casualThemes[static_cast<std::size_t>(t)]));
        cairo_stroke(cr);
    }
    cairo_set_font_size(cr, 14);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, kLeft, 24);
    cairo_show_text(cr, "Wins by level:");
    cairo_set_source_rgb(cr, 0.15, 0.45, 0.85);
    cairo_move_to(cr, kLeft + 110, 24);
    cairo_show_text(cr, "expert bot");
    cairo_set_source_rgb(cr, 0.9, 0.4, 0.1);
    cairo_move_to(cr, kLeft + 200, 24);
    cairo_show_text(cr, "casual player");
    cairo_set_source_rgb(cr, 0.55, 0.15, 0.0);
    cairo_move_to(cr, kLeft + 310, 24);
    cairo_show_text(cr, "casual theme average");
    cairo_surface_flush(surface.get());
    return cairo_surface_write_to_png(surface.get(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::string> playtestShortfalls(const std::vector<LevelPlaytest>& levels)
{
    std::vector<std::string> misses;
    char text[160];
    for (const LevelPlaytest& l : levels) {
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
    if (counted[0] > 0 && themes[0] < kFirstThemeCasualMin) {
        std::snprintf(text, sizeof text, "theme 1: the casual player won %.0f %%, not at least %.0f %%",
                      themes[0] * 100, kFirstThemeCasualMin * 100);
        misses.push_back(text);
    }
    if (counted[last] > 0 && (themes[last] < kLastThemeCasualMin || themes[last] > kLastThemeCasualMax)) {
        std::snprintf(text, sizeof text, "theme %zu: the casual player won %.0f %%, not %.0f to %.0f %%", last + 1,
                      themes[last] * 100, kLastThemeCasualMin * 100, kLastThemeCasualMax * 100);
        misses.push_back(text);
    }
    for (std::size_t t = 1; t < themes.size(); ++t) {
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
                games.push_back({level, seed, casual == 1});
            }
        }
    }
    std::fprintf(stderr, "leveldesign: playing %zu games, %d at a time, with %s\n", games.size(), options.jobs,
                 options.program.c_str());
    if (!playAll(options, games)) {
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
