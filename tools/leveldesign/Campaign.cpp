#include "Campaign.h"

#include "Games.h"
#include "Plot.h"
#include "Report.h"

#include "gameplay/powerups/PowerUps.h"
#include "gameplay/track/LevelCatalogue.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Targets of the campaign, over the tries a level takes.
constexpr int kMaxTriesPerLevel = 8;
constexpr int kEasyThemes = 3;
constexpr double kEasyThemeMedianMax = 1.5;
constexpr double kLastThemeMedianMin = 2.0;
constexpr double kLastThemeMedianMax = 4.0;
constexpr double kMaxThemeRise = 1.0;
// "Rising smoothly": a theme may come out a little easier than the one before, no more.
constexpr double kMaxThemeFall = 0.5;
constexpr int kMaxLevelsWithoutRescue = 3;

bool parseNumber(const std::string& text, int low, int high, int& out)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

bool parseLevels(const std::string& range, int& first, int& last)
{
    const std::size_t dash = range.find('-');
    const std::string from = range.substr(0, dash);
    const std::string to = dash == std::string::npos ? from : range.substr(dash + 1);
    return parseNumber(from, 1, shape::kLevelCount, first) && parseNumber(to, 1, shape::kLevelCount, last) &&
           first <= last;
}

std::uint64_t splitmix(std::uint64_t x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// The lower median: a count someone can hold.
int lowerMedian(std::vector<int> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

std::string stockText(const Holdings& held)
{
    std::string text;
    for (std::size_t kind = 0; kind < held.stock.size(); ++kind) {
        if (kind > 0) {
            text += '/';
        }
        text += std::to_string(held.stock[kind]);
    }
    return text;
}

bool parseStock(const std::string& text, Holdings& held)
{
    std::istringstream in(text);
    std::string count;
    std::size_t kind = 0;
    while (std::getline(in, count, '/')) {
        if (kind >= held.stock.size() || !parseNumber(count, -1000000, 1000000, held.stock[kind])) {
            return false;
        }
        ++kind;
    }
    return kind == held.stock.size();
}

// Per level over the campaigns.
struct LevelSummary {
    int level = 0;
    double medianTries = 0.0;
    int worstTries = 0;
    int stuck = 0;
    double medianRescue = 0.0;
    int lowestRescue = 0;
    int highestRescue = 0;
    double medianGold = 0.0;
};

std::vector<LevelSummary> summarise(const std::vector<LevelStay>& stays)
{
    std::map<int, std::vector<const LevelStay*>> byLevel;
    for (const LevelStay& stay : stays) {
        byLevel[stay.level].push_back(&stay);
    }
    std::vector<LevelSummary> levels;
    for (const auto& [level, list] : byLevel) {
        LevelSummary row;
        row.level = level;
        std::vector<double> tries;
        std::vector<double> rescue;
        std::vector<double> gold;
        row.lowestRescue = 1 << 30;
        for (const LevelStay* stay : list) {
            tries.push_back(stay->tries);
            row.worstTries = std::max(row.worstTries, stay->tries);
            row.stuck += stay->stuck ? 1 : 0;
            const int held = rescueStock(stay->after);
            rescue.push_back(held);
            row.lowestRescue = std::min(row.lowestRescue, held);
            row.highestRescue = std::max(row.highestRescue, held);
            gold.push_back(stay->after.gold);
        }
        row.medianTries = median(tries);
        row.medianRescue = median(rescue);
        row.medianGold = median(gold);
        levels.push_back(row);
    }
    return levels;
}

struct ThemeSummary {
    int theme = 0;
    // The mean of its levels' median tries.
    double medianTries = 0.0;
    int worstTries = 0;
    int stuck = 0;
};

std::vector<ThemeSummary> themesOf(const std::vector<LevelSummary>& levels)
{
    std::vector<ThemeSummary> themes;
    for (int theme = 1; theme <= shape::kThemeCount; ++theme) {
        ThemeSummary row;
        row.theme = theme;
        int counted = 0;
        for (const LevelSummary& level : levels) {
            if (LevelCatalogue::themeOfLevel(level.level) != theme) {
                continue;
            }
            row.medianTries += level.medianTries;
            row.worstTries = std::max(row.worstTries, level.worstTries);
            row.stuck += level.stuck;
            ++counted;
        }
        if (counted > 0) {
            row.medianTries /= counted;
            themes.push_back(row);
        }
    }
    return themes;
}

// The longest run of levels a campaign left with no rescue ball in stock, and where it ended.
struct DryRun {
    int campaign = 0;
    int levels = 0;
    int lastLevel = 0;
};

DryRun longestDryRun(const std::vector<LevelStay>& stays)
{
    DryRun longest;
    int campaign = -1;
    int run = 0;
    for (const LevelStay& stay : stays) {
        if (stay.campaign != campaign) {
            campaign = stay.campaign;
            run = 0;
        }
        run = rescueStock(stay.after) == 0 ? run + 1 : 0;
        if (run > longest.levels) {
            longest = {campaign, run, stay.level};
        }
    }
    return longest;
}

bool writeCsv(const std::string& path, const std::vector<LevelStay>& stays)
{
    std::ostringstream out;
    out << "campaign,level,tries,stuck,minutes,gold_before,gold_after,rescue_before,rescue_after,stock_before,"
           "stock_after\n";
    char line[128];
    for (const LevelStay& s : stays) {
        std::snprintf(line, sizeof line, "%d,%d,%d,%d,%.2f,%d,%d,%d,%d,", s.campaign, s.level, s.tries, s.stuck ? 1 : 0,
                      s.minutes, s.before.gold, s.after.gold, rescueStock(s.before), rescueStock(s.after));
        out << line << stockText(s.before) << ',' << stockText(s.after) << '\n';
    }
    return replaceFile(path, out.str());
}

bool writePlot(const std::string& path, const std::vector<LevelSummary>& levels)
{
    constexpr double kTriesTop = 40.0;
    constexpr double kTriesHeight = 300.0;
    constexpr double kStockTop = 390.0;
    constexpr double kStockHeight = 170.0;
    Plot plot(600);
    cairo_t* cr = plot.context();
    int worst = kMaxTriesPerLevel + 2;
    int stock = 1;
    for (const LevelSummary& l : levels) {
        worst = std::max(worst, l.worstTries);
        stock = std::max(stock, l.highestRescue);
    }
    auto triesY = [&](double tries) { return kTriesTop + (1.0 - tries / worst) * kTriesHeight; };
    auto stockY = [&](double held) { return kStockTop + (1.0 - held / stock) * kStockHeight; };
    plot.themeBands(kTriesTop, kStockTop + kStockHeight - kTriesTop);
    for (int t = 0; t <= worst; t += worst > 12 ? 2 : 1) {
        char label[16];
        std::snprintf(label, sizeof label, "%d", t);
        plot.gridLine(triesY(t), label, t == kMaxTriesPerLevel);
    }
    for (int s = 0; s <= stock; s += std::max(1, stock / 4)) {
        char label[16];
        std::snprintf(label, sizeof label, "%d", s);
        plot.gridLine(stockY(s), label, false);
    }
    // The range of the rescue stock over the campaigns, then its median.
    cairo_set_source_rgba(cr, 0.2, 0.6, 0.3, 0.25);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double x = plot.x(levels[i].level);
        i == 0 ? cairo_move_to(cr, x, stockY(levels[i].highestRescue))
               : cairo_line_to(cr, x, stockY(levels[i].highestRescue));
    }
    for (std::size_t i = levels.size(); i-- > 0;) {
        cairo_line_to(cr, plot.x(levels[i].level), stockY(levels[i].lowestRescue));
    }
    cairo_fill(cr);
    plot.series(
        levels.size(),
        [&](std::size_t i) { return std::pair(plot.x(levels[i].level), stockY(levels[i].medianRescue)); }, 0.1, 0.45,
        0.2, false);
    plot.series(
        levels.size(), [&](std::size_t i) { return std::pair(plot.x(levels[i].level), triesY(levels[i].worstTries)); },
        0.85, 0.2, 0.15, true);
    plot.series(
        levels.size(), [&](std::size_t i) { return std::pair(plot.x(levels[i].level), triesY(levels[i].medianTries)); },
        0.15, 0.35, 0.85, true);
    plot.legend(24, {{"Tries per level:", 0.1, 0.1, 0.1},
                     {"median", 0.15, 0.35, 0.85},
                     {"worst over the campaigns", 0.85, 0.2, 0.15},
                     {"(limit 8)", 0.4, 0.4, 0.4}});
    plot.legend(kStockTop - 12, {{"Rescue balls in stock after each level:", 0.1, 0.1, 0.1},
                                 {"median", 0.1, 0.45, 0.2},
                                 {"lowest to highest", 0.2, 0.6, 0.3}});
    return plot.write(path);
}

std::string readmeSection(const CampaignOptions& options, const std::vector<LevelStay>& stays,
                          const std::vector<LevelSummary>& levels, const std::vector<std::string>& misses)
{
    const std::vector<ThemeSummary> themes = themesOf(levels);
    std::map<int, double> minutes;
    for (const LevelStay& stay : stays) {
        minutes[stay.campaign] += stay.minutes;
    }
    std::vector<double> totals;
    for (const auto& [campaign, played] : minutes) {
        totals.push_back(played);
    }
    std::ostringstream out;
    char text[1024];
    out << "![Tries per level over " << options.campaigns
        << " campaigns, median and worst, and the rescue balls in stock](" << options.pngPath << ")\n\n";
    std::snprintf(text, sizeof text,
                  "%d campaigns (seeds %d to %d), each from a fresh install: levels %d to %d in order with the "
                  "casual player, a lost level played again (at most %d tries, then it counts as stuck), the gold and "
                  "stock carried from game to game. A campaign takes %.0f minutes of play (median); ",
                  options.campaigns, options.firstSeed, options.firstSeed + options.campaigns - 1, options.firstLevel,
                  options.lastLevel, kMaxTries, median(totals));
    out << text << "the numbers are in [" << options.csvPath << "](" << options.csvPath << ").\n\n";
    out << "| theme |";
    for (const ThemeSummary& t : themes) {
        out << ' ' << t.theme << " |";
    }
    out << "\n|---|";
    for (std::size_t i = 0; i < themes.size(); ++i) {
        out << "---|";
    }
    out << "\n| median tries per level |";
    for (const ThemeSummary& t : themes) {
        std::snprintf(text, sizeof text, " %.2f |", t.medianTries);
        out << text;
    }
    out << "\n| worst tries |";
    for (const ThemeSummary& t : themes) {
        out << ' ' << t.worstTries << " |";
    }
    out << "\n| levels stuck |";
    for (const ThemeSummary& t : themes) {
        out << ' ' << t.stuck << " |";
    }
    out << "\n\n";
    if (misses.empty()) {
        out << "Every target is met: ";
    } else {
        out << "Targets missed:\n\n";
        for (const std::string& miss : misses) {
            out << "- " << miss << "\n";
        }
        out << "\nThe targets: ";
    }
    std::snprintf(text, sizeof text,
                  "every level finished in every campaign, none in more than %d tries; a theme's median tries per "
                  "level (the mean of its levels' medians) at most %.1f in themes 1-%d, %.0f to %.0f in the last "
                  "theme, never more than %.0f up or %.1f down from one theme to the next; never more than %d levels "
                  "in a row left with no rescue ball (%s) in stock.",
                  kMaxTriesPerLevel, kEasyThemeMedianMax, kEasyThemes, kLastThemeMedianMin, kLastThemeMedianMax,
                  kMaxThemeRise, kMaxThemeFall, kMaxLevelsWithoutRescue, "backward, pause, slow-down, bomb");
    out << text << " To measure again, from the repository root:\n\n```\n" << options.command << "\n```\n";
    return out.str();
}

constexpr const char* kReadmeStart = "<!-- campaign: written by leveldesign --campaign -->\n";
constexpr const char* kReadmeEnd = "<!-- end of campaign -->\n";

// Replaces the README's campaign section; prints it when the file has no markers.
void writeReadme(const std::string& path, const std::string& section)
{
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t start = text.find(kReadmeStart);
    const std::size_t end = start == std::string::npos ? start : text.find(kReadmeEnd, start);
    if (end == std::string::npos) {
        std::printf("%s", section.c_str());
        return;
    }
    const std::size_t from = start + std::string(kReadmeStart).size();
    if (replaceFile(path, text.substr(0, from) + section + text.substr(end))) {
        std::printf("wrote the campaign section of %s\n", path.c_str());
    } else {
        std::fprintf(stderr, "leveldesign: cannot write %s\n", path.c_str());
    }
}

// One campaign as it is played.
struct Campaign {
    int seed = 0;
    fs::path dataDir;
    int level = 0;
    bool running = false;
    LevelStay stay;
};

}  // namespace

bool parseCampaignOptions(const std::vector<std::string>& args, CampaignOptions& options, std::string& error)
{
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& arg = args[i];
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[i + 1];
        bool ok = true;
        if (arg == "--seeds") {
            ok = parseNumber(value, 1, 1000, options.campaigns);
        } else if (arg == "--first-seed") {
            ok = parseNumber(value, 0, 1000000, options.firstSeed);
        } else if (arg == "--jobs") {
            ok = parseNumber(value, 1, 64, options.jobs);
        } else if (arg == "--levels") {
            ok = parseLevels(value, options.firstLevel, options.lastLevel);
        } else if (arg == "--program") {
            options.program = value;
        } else if (arg == "--csv") {
            options.csvPath = value;
        } else if (arg == "--png") {
            options.pngPath = value;
        } else {
            error = "unknown campaign option " + arg;
            return false;
        }
        if (!ok || value.empty()) {
            error = "bad value for " + arg + ": " + value;
            return false;
        }
    }
    return true;
}

std::uint32_t trySeed(int campaign, int level, int attempt)
{
    const std::uint64_t key = (static_cast<std::uint64_t>(campaign) << 32) | (static_cast<std::uint64_t>(level) << 8) |
                              static_cast<std::uint64_t>(attempt);
    return static_cast<std::uint32_t>(splitmix(key) >> 32);
}

int rescueStock(const Holdings& held)
{
    int count = 0;
    for (const powerups::PowerUp* rescue : powerups::inRescueOrder()) {
        count += std::max(0, held.stock[static_cast<std::size_t>(rescue->kind - kBallTypePause)]);
    }
    return count;
}

std::vector<std::string> campaignShortfalls(const std::vector<LevelStay>& stays)
{
    std::vector<std::string> misses;
    char text[200];
    // Every campaign and level that misses, in one line per target: the first few named.
    constexpr int kNamed = 6;
    std::string stuck;
    std::string long_;
    int stuckCount = 0;
    int longCount = 0;
    for (const LevelStay& stay : stays) {
        if (stay.stuck) {
            std::snprintf(text, sizeof text, "%slevel %d in campaign %d", stuckCount == 0 ? "" : ", ", stay.level,
                          stay.campaign);
            stuck += ++stuckCount <= kNamed ? text : "";
        } else if (stay.tries > kMaxTriesPerLevel) {
            std::snprintf(text, sizeof text, "%slevel %d in campaign %d (%d)", longCount == 0 ? "" : ", ", stay.level,
                          stay.campaign, stay.tries);
            long_ += ++longCount <= kNamed ? text : "";
        }
    }
    if (stuckCount > 0) {
        std::snprintf(text, sizeof text, "%d levels stuck after %d tries: ", stuckCount, kMaxTries);
        misses.push_back(text + stuck + (stuckCount > kNamed ? ", ..." : ""));
    }
    if (longCount > 0) {
        std::snprintf(text, sizeof text, "%d levels won in more than %d tries: ", longCount, kMaxTriesPerLevel);
        misses.push_back(text + long_ + (longCount > kNamed ? ", ..." : ""));
    }
    const std::vector<ThemeSummary> themes = themesOf(summarise(stays));
    for (std::size_t i = 0; i < themes.size(); ++i) {
        const ThemeSummary& t = themes[i];
        if (t.theme <= kEasyThemes && t.medianTries > kEasyThemeMedianMax + 1e-9) {
            std::snprintf(text, sizeof text, "theme %d: median tries per level %.2f, not at most %.1f", t.theme,
                          t.medianTries, kEasyThemeMedianMax);
            misses.push_back(text);
        }
        if (t.theme == shape::kThemeCount &&
            (t.medianTries < kLastThemeMedianMin - 1e-9 || t.medianTries > kLastThemeMedianMax + 1e-9)) {
            std::snprintf(text, sizeof text, "theme %d: median tries per level %.2f, not %.0f to %.0f", t.theme,
                          t.medianTries, kLastThemeMedianMin, kLastThemeMedianMax);
            misses.push_back(text);
        }
        if (i > 0 && themes[i - 1].theme == t.theme - 1) {
            const double rise = t.medianTries - themes[i - 1].medianTries;
            if (rise > kMaxThemeRise + 1e-9 || rise < -kMaxThemeFall - 1e-9) {
                std::snprintf(text, sizeof text, "theme %d: median tries per level %.2f after %.2f in theme %d",
                              t.theme, t.medianTries, themes[i - 1].medianTries, t.theme - 1);
                misses.push_back(text);
            }
        }
    }
    const DryRun dry = longestDryRun(stays);
    if (dry.levels > kMaxLevelsWithoutRescue) {
        std::snprintf(text, sizeof text, "campaign %d has no rescue ball in stock for %d levels in a row (to level %d)",
                      dry.campaign, dry.levels, dry.lastLevel);
        misses.push_back(text);
    }
    return misses;
}

bool medianHoldingsOnArrival(const std::string& csvPath, std::map<int, Holdings>& byLevel, std::string& error)
{
    std::ifstream in(csvPath);
    std::string line;
    if (!std::getline(in, line) || line.rfind("campaign,level,", 0) != 0) {
        error = "no campaign table in " + csvPath;
        return false;
    }
    std::map<int, std::vector<Holdings>> arrivals;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream row(line);
        std::string cell;
        while (std::getline(row, cell, ',')) {
            cells.push_back(cell);
        }
        Holdings held;
        int level = 0;
        if (cells.size() != 11 || !parseNumber(cells[1], 1, shape::kLevelCount, level) ||
            !parseNumber(cells[5], -1000000, 100000000, held.gold) || !parseStock(cells[9], held)) {
            error = csvPath + ": bad row " + line;
            return false;
        }
        arrivals[level].push_back(held);
    }
    for (const auto& [level, list] : arrivals) {
        Holdings middle;
        std::vector<int> values;
        for (const Holdings& held : list) {
            values.push_back(held.gold);
        }
        middle.gold = lowerMedian(values);
        for (std::size_t kind = 0; kind < middle.stock.size(); ++kind) {
            values.clear();
            for (const Holdings& held : list) {
                values.push_back(held.stock[kind]);
            }
            middle.stock[kind] = lowerMedian(values);
        }
        byLevel[level] = middle;
    }
    return true;
}

int runCampaigns(const CampaignOptions& options)
{
    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) / ("leveldesign-campaign-" + std::to_string(::getpid()));
    fs::remove_all(work, ec);
    std::vector<Campaign> campaigns(static_cast<std::size_t>(options.campaigns));
    for (std::size_t i = 0; i < campaigns.size(); ++i) {
        Campaign& c = campaigns[i];
        c.seed = options.firstSeed + static_cast<int>(i);
        c.dataDir = work / ("campaign-" + std::to_string(c.seed));
        c.level = options.firstLevel;
    }
    std::vector<LevelStay> stays;
    std::size_t cursor = 0;
    std::size_t played = 0;
    // Each campaign has at most one game running; the others wait their turn.
    const NextGame next = [&]() -> std::optional<GameRequest> {
        for (std::size_t n = 0; n < campaigns.size(); ++n) {
            const std::size_t i = (cursor + n) % campaigns.size();
            Campaign& c = campaigns[i];
            if (c.running || c.level > options.lastLevel) {
                continue;
            }
            cursor = i + 1;
            c.running = true;
            if (c.stay.tries == 0) {
                c.stay = LevelStay{};
                c.stay.campaign = c.seed;
                c.stay.level = c.level;
            }
            GameRequest game;
            game.level = c.level;
            game.seed = trySeed(c.seed, c.level, c.stay.tries + 1);
            game.dataDir = c.dataDir;
            game.tag = i;
            return game;
        }
        return std::nullopt;
    };
    const GameDone done = [&](const GameRequest& game, const GameResult& result) {
        Campaign& c = campaigns[game.tag];
        c.running = false;
        if (c.stay.tries == 0) {
            c.stay.before = result.start;
        }
        ++c.stay.tries;
        if (++played % 500 == 0) {
            int lowest = options.lastLevel + 1;
            for (const Campaign& other : campaigns) {
                lowest = std::min(lowest, other.level);
            }
            std::fprintf(stderr, "leveldesign: %zu games played, every campaign past level %d\n", played, lowest - 1);
        }
        c.stay.minutes += static_cast<double>(result.frames) / kFramesPerSecond / 60.0;
        c.stay.after = result.end;
        if (result.won || c.stay.tries >= kMaxTries) {
            c.stay.stuck = !result.won;
            stays.push_back(c.stay);
            c.stay = LevelStay{};
            ++c.level;
        }
    };
    std::fprintf(stderr, "leveldesign: %d campaigns of levels %d to %d, %d games at a time, with %s\n",
                 options.campaigns, options.firstLevel, options.lastLevel, options.jobs, options.program.c_str());
    const bool ok = runGames(options.program, options.jobs, next, done);
    fs::remove_all(work, ec);
    if (!ok) {
        std::fprintf(stderr, "leveldesign: a game could not be played; nothing written\n");
        return 2;
    }
    std::sort(stays.begin(), stays.end(), [](const LevelStay& a, const LevelStay& b) {
        return a.campaign != b.campaign ? a.campaign < b.campaign : a.level < b.level;
    });
    const std::vector<LevelSummary> levels = summarise(stays);
    if (!writeCsv(options.csvPath, stays) || !writePlot(options.pngPath, levels)) {
        std::fprintf(stderr, "leveldesign: cannot write %s or %s\n", options.csvPath.c_str(), options.pngPath.c_str());
        return 2;
    }
    std::printf("theme  median tries  worst  stuck\n");
    for (const ThemeSummary& t : themesOf(levels)) {
        std::printf("%5d  %12.2f  %5d  %5d\n", t.theme, t.medianTries, t.worstTries, t.stuck);
    }
    std::printf("wrote %s and %s\n", options.csvPath.c_str(), options.pngPath.c_str());
    const std::vector<std::string> misses = campaignShortfalls(stays);
    writeReadme(options.readmePath, readmeSection(options, stays, levels, misses));
    for (const std::string& miss : misses) {
        std::printf("target missed: %s\n", miss.c_str());
    }
    return misses.empty() ? 0 : 1;
}
