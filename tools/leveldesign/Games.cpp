#include "Games.h"

#include "gameplay/board/BallType.h"
#include "gameplay/powerups/PowerUps.h"

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The value after " name=" in the line, or nullptr.
const char* field(const std::string& line, const char* name)
{
    const std::string key = std::string(" ") + name + "=";
    const std::size_t at = line.find(key);
    return at == std::string::npos ? nullptr : line.c_str() + at + key.size();
}

bool parseNumber(const char*& text, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE) {
        return false;
    }
    text = end;
    return true;
}

bool parseHoldings(const std::string& line, const char* prefix, Holdings& held)
{
    const std::string gold = std::string(prefix) + "gold";
    const std::string stock = std::string(prefix) + "stock";
    const char* text = field(line, gold.c_str());
    long value = 0;
    if (!text || !parseNumber(text, value)) {
        return false;
    }
    held.gold = static_cast<int>(value);
    text = field(line, stock.c_str());
    for (std::size_t kind = 0; text && kind < held.stock.size(); ++kind) {
        if ((kind > 0 && *text++ != ',') || !parseNumber(text, value)) {
            return false;
        }
        held.stock[kind] = static_cast<int>(value);
    }
    return text != nullptr && (*text == '\0' || *text == ' ' || *text == '\n');
}

struct Running {
    GameRequest request;
    fs::path output;
    fs::path errors;
};

bool start(const std::string& program, const fs::path& work, const GameRequest& game, pid_t& pid, Running& run)
{
    static std::size_t counter = 0;
    const std::string name = std::to_string(counter++);
    run.request = game;
    run.output = work / (name + ".out");
    run.errors = work / (name + ".err");
    std::error_code ec;
    fs::create_directories(game.dataDir, ec);
    std::vector<std::string> args = {program,
                                     "--headless",
                                     "--mute",
                                     "--level",
                                     std::to_string(game.level),
                                     "--seed",
                                     std::to_string(game.seed),
                                     "--frames",
                                     std::to_string(kGameFrameCap),
                                     "--data-dir",
                                     game.dataDir.string(),
                                     game.casual ? "--autoplay=casual" : "--autoplay"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, run.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, run.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "leveldesign: cannot start %s: %s\n", program.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

std::string lastLine(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

// The exit status says how the game ended (won, lost, or still playing at the frame cap); the
// result line, how long it took and what the player held.
GameResult finish(const Running& run, int status)
{
    GameResult result;
    const std::string last = lastLine(run.output);
    const int exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const bool ended = exit == kLevelRunWon || exit == kLevelRunLost || exit == kLevelRunStillPlaying;
    result.failed = !ended || !parseResultLine(last, result);
    result.won = exit == kLevelRunWon;
    if (result.failed) {
        std::ifstream errors(run.errors);
        std::stringstream text;
        text << errors.rdbuf();
        std::fprintf(stderr, "leveldesign: level %d seed %u in %s ended with status %d: %s\n%s", run.request.level,
                     run.request.seed, run.request.dataDir.c_str(), exit, last.c_str(), text.str().c_str());
    }
    std::error_code ec;
    fs::remove(run.output, ec);
    fs::remove(run.errors, ec);
    return result;
}

}  // namespace

bool parseResultLine(const std::string& line, GameResult& result)
{
    long value = 0;
    const char* frames = field(line, "frames");
    const char* score = field(line, "score");
    if (!frames || !parseNumber(frames, value) || value < 0) {
        return false;
    }
    result.frames = static_cast<unsigned long>(value);
    if (!score || !parseNumber(score, value)) {
        return false;
    }
    result.score = static_cast<int>(value);
    return parseHoldings(line, "start_", result.start) && parseHoldings(line, "", result.end);
}

bool prepareDataDir(const fs::path& dir, const Holdings& held, std::string& error)
{
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    // The store is opened, written and closed here, before the game's process opens it; what
    // the kit says of its settings on each opening would bury the tool's own lines.
    engine::setStderrLevel(engine::LogLevel::WARNING);
    engine::UserDefault::setStorePath((dir / "UserDefault.db").string());
    powerups::handStocksToInventory();
    orvgames::ORVIAPHelper* stock = orvgames::ORVIAPHelper::getInstance();
    for (int kind = 0; kind < Holdings::kStockKinds; ++kind) {
        const int type = kBallTypePause + kind;
        stock->addFunctionBallNum(type, held.stock[static_cast<std::size_t>(kind)] - stock->getFunctionBallNum(type));
    }
    orvgames::ORVUserDefaultManager::getInstance()->setCurrentGold(held.gold);
    const bool stored = engine::UserDefault::getInstance().flush();
    orvgames::ORVIAPHelper::destroyInstance();
    orvgames::ORVUserDefaultManager::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStorePath("");
    if (!stored) {
        error = "cannot write the store in " + dir.string();
    }
    return stored;
}

bool runGames(const std::string& program, int jobs, const NextGame& next, const GameDone& done)
{
    std::error_code ec;
    const fs::path work = fs::temp_directory_path(ec) / ("leveldesign-games-" + std::to_string(::getpid()));
    fs::create_directories(work, ec);
    if (ec) {
        std::fprintf(stderr, "leveldesign: cannot create %s: %s\n", work.c_str(), ec.message().c_str());
        return false;
    }
    std::map<pid_t, Running> running;
    bool ok = true;
    for (;;) {
        while (ok && static_cast<int>(running.size()) < jobs) {
            std::optional<GameRequest> game = next();
            if (!game) {
                break;
            }
            pid_t pid = -1;
            Running run;
            if (!start(program, work, *game, pid, run)) {
                ok = false;
                break;
            }
            running.emplace(pid, std::move(run));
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
        const Running run = std::move(found->second);
        running.erase(found);
        const GameResult result = finish(run, status);
        if (result.failed) {
            ok = false;
            continue;
        }
        done(run.request, result);
    }
    fs::remove_all(work, ec);
    return ok;
}
