// What a screen costs while nothing on it moves, against the same level playing: the real SDL
// host's own paced loop (SdlHost::run) in a real window, the level paused with the P key as a
// player pauses it, the shop opened over the board. Reports, per state, the CPU time of the whole
// process (every thread of the renderer included) as a share of one core's wall-clock time, and
// how many of the frames run were presented.
//
// Usage: idle_frames [--seconds S] [--size WxH] [--software] [--every-frame] (under a display)
//   --software draws with SDL's software renderer instead of Mesa's software OpenGL;
//   --every-frame draws and presents every frame, as the host did before it presented on change.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameApp.h"
#include "engine/backends/sdl/SdlHost.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scheduler/Scheduler.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/GameSceneLink.h"
#include "screens/LayerWelcome.h"
#include "screentour/ScreenTour.h"

namespace {

using Clock = std::chrono::steady_clock;

// The pause panel's entrance and the focus frame's pulse are over by then.
constexpr double kSettleSeconds = 3.5;

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The running scene's screen of that type, or null.
template <typename Screen>
Screen* showing()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return nullptr;
    }
    for (const auto& child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<Screen*>(child.get())) {
            return screen;
        }
    }
    return nullptr;
}

bool levelIs(int state)
{
    return showing<GameLayer>() && LevelManager::sharedLevelManager()->gameState == state;
}

void pressKey(SDL_Window* window, SDL_Keycode key)
{
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.windowID = SDL_GetWindowID(window);
        SDL_PushEvent(&event);
    }
}

// One step of the script: what it does once, and what it waits for before the next step.
struct Step {
    std::string measured;  // empty: a step that sets up, not a measurement
    std::function<void()> act;
    std::function<bool()> ready;
};

// Runs the steps from inside the host's loop, one frame callback at a time, so that what is
// measured is the host's own pacing and presenting.
class Script {
public:
    Script(engine::SdlHost& host, double seconds) : _host(host), _seconds(seconds) {}

    void add(Step step) { _steps.push_back(std::move(step)); }
    // Sets up the level, waits for it to play, measures it playing, pauses and measures it paused.
    void addLevel(int level)
    {
        add({"", [] { engine::Director::getInstance()->replaceScene(engine::Scene::create()); },
             [] { return !showing<GameLayer>(); }});
        add({"",
             [level] {
                 gamescene::setCurrentLevel(level);
                 engine::Director::getInstance()->replaceScene(gamescene::createScene());
             },
             [] { return levelIs(kGameStatePlaying); }});
        add({"level " + std::to_string(level) + " playing", [] {}, [] { return levelIs(kGameStatePlaying); }});
        add({"", [this] { pressKey(_host.getWindow(), SDLK_p); }, [] { return levelIs(kGameStatePaused); }});
        add({"level " + std::to_string(level) + " paused", [] {}, [] { return levelIs(kGameStatePaused); }});
    }

    void start()
    {
        engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float) { tick(); });
    }

private:
    void tick()
    {
        const Clock::time_point now = Clock::now();
        if (_index >= _steps.size()) {
            engine::Director::getInstance()->end();
            return;
        }
        Step& step = _steps[_index];
        if (!_begun) {
            step.act();
            _begun = true;
            _since = now;
            _settled = false;
            return;
        }
        if (!step.ready()) {
            _since = now;
            return;
        }
        const double waited = std::chrono::duration<double>(now - _since).count();
        if (step.measured.empty()) {
            next();
            return;
        }
        if (!_settled) {
            if (waited < kSettleSeconds) {
                return;
            }
            _settled = true;
            _since = now;
            _cpuStart = cpuSeconds();
            _framesStart = engine::Director::getInstance()->getTotalFrames();
            _presentsStart = _host.getFramesPresented();
            return;
        }
        if (waited < _seconds) {
            return;
        }
        const double cpu = cpuSeconds() - _cpuStart;
        const unsigned long frames = engine::Director::getInstance()->getTotalFrames() - _framesStart;
        const unsigned long presents = _host.getFramesPresented() - _presentsStart;
        std::printf("%-26s %8.1f %% %9lu %9lu %8.2f fps\n", step.measured.c_str(), 100.0 * cpu / waited, frames,
                    presents, static_cast<double>(frames) / waited);
        std::fflush(stdout);
        next();
    }
    void next()
    {
        ++_index;
        _begun = false;
    }

    engine::SdlHost& _host;
    double _seconds;
    std::vector<Step> _steps;
    std::size_t _index = 0;
    bool _begun = false;
    bool _settled = false;
    Clock::time_point _since;
    double _cpuStart = 0.0;
    unsigned long _framesStart = 0;
    unsigned long _presentsStart = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 5.0;
    int width = 1280;
    int height = 720;
    bool software = false;
    bool everyFrame = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--seconds" && i + 1 < argc) {
            seconds = std::max(1.0, std::atof(argv[++i]));
        } else if (option == "--size" && i + 1 < argc) {
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        } else if (option == "--software") {
            software = true;
        } else if (option == "--every-frame") {
            everyFrame = true;
        }
    }
    // The software rasteriser even where a GPU driver exists: that is the machine measured.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    engine::setLogToStderr(false);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("glintrail-idle-frames-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    screentour::prepareFiles(data.string() + "/");

    engine::SdlHost::Options options;
    options.title = "Glintrail idle frames";
    options.windowSize = {static_cast<float>(width), static_cast<float>(height)};
    options.mute = true;
    options.softwareRenderer = software;
    std::string error;
    std::unique_ptr<engine::SdlHost> host = engine::SdlHost::create(options, &error);
    if (!host) {
        std::fprintf(stderr, "idle_frames: no window: %s\n", error.c_str());
        return 1;
    }
    host->getRenderer().setSkippingUnchangedFrames(!everyFrame);
    // As the game's own window does (GameRunner).
    engine::Texture2D::setReleasingAllPixelsOnceUploaded(true);
    GameLaunchSettings settings;
    settings.seed = 1;
    GameApp app(settings);
    Script script(*host, seconds);
    // Out of the loading screen first, as a player comes.
    script.add({"", [] {}, [] { return showing<LayerWelcome>() != nullptr; }});
    for (const int level : {1, 6, 100}) {
        script.addLevel(level);
    }
    script.add({"shop over level 100", [] { gamescene::openShopFromBoard(showing<GameLayer>()); },
                [] { return levelIs(kGameStatePaused); }});
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([&script] { script.start(); });

    std::printf("%s, %dx%d window, %.0f s a state after %.1f s to settle%s\n",
                software ? "SDL software renderer" : "Mesa software OpenGL", width, height, seconds, kSettleSeconds,
                everyFrame ? ", every frame presented" : "");
    std::printf("%-26s %10s %9s %9s %12s\n", "state", "cpu/core", "frames", "presents", "frame rate");
    const bool ran = host->run(app);
    host.reset();
    engine::UserDefault::destroyInstance();
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    return ran ? 0 : 1;
}
