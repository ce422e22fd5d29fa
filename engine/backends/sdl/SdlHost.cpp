#include "engine/backends/sdl/SdlHost.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/audio/AudioEngine.h"
#include "engine/backends/sdl/SdlAudioBackend.h"
#include "engine/backends/sdl/SdlRenderTarget.h"
#include "engine/backends/sdl/SdlTexture.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// A display this close to the interval's rate (59.94 Hz for 1/60 s) paces by its vsync.
constexpr double kRefreshTolerance = 0.01;
// A longer gap (a dragged window, a breakpoint) counts as one slow frame, not a jump.
constexpr float kMaxDt = 0.25f;
}  // namespace

// Each failure path undoes what was acquired before it, window first and then the subsystems, so a
// null result leaves nothing of this host open.
std::unique_ptr<SdlHost> SdlHost::create(const Options& options, std::string* error)
{
    // Joins a short cause with SDL's last error, as in "no display (neither DISPLAY nor
    // WAYLAND_DISPLAY is set)". It must run before any cleanup, since later SDL calls may replace
    // that error.
    auto fail = [error](const char* what) {
        const std::string reason = std::string(what) + " (" + SDL_GetError() + ")";
        if (error) {
            *error = reason;
        } else {
            log("SdlHost: %s", reason.c_str());
        }
    };
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as no driver named.
    const bool driverNamed = requested && *requested;
    // Asking SDL to probe without a desktop session prints the probes' own complaints; a console
    // (KMSDRM) still works when asked for by name.
#ifdef __EMSCRIPTEN__
    // A page always has its canvas.
    constexpr bool kNeedsDesktopSession = false;
#else
    constexpr bool kNeedsDesktopSession = true;
#endif
    if (kNeedsDesktopSession && !driverNamed && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        // SDL has not been asked for anything yet, so the error text that fail() reads is set by
        // hand.
        SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
        fail("no display");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fail("no display");
        return nullptr;
    }
    // Without a display SDL falls back to windows nobody sees; only a caller that asks for such a
    // driver by name gets one.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverNamed && driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        SDL_SetError("only the \"%s\" video driver is available", driver);
        fail("no display");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // With high DPI allowed, the renderer's output can have more pixels than the window has units;
    // updateFrameSize() works out the ratio for the input.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          static_cast<int>(options.windowSize.width),
                                          static_cast<int>(options.windowSize.height), flags);
    if (!window) {
        fail("no display");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it is set before there is a renderer to
    // create one with.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // No vsync flag is passed here: updatePacing() switches it later, once the display's rate and
    // the interval can be compared.
    SDL_Renderer* renderer =
        options.softwareRenderer ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Taken before the software fallback below fills `renderer`, after which the two cases would
    // look alike.
    const bool accelerated = renderer != nullptr;
    if (!renderer) {
        if (!options.softwareRenderer) {
            log("SdlHost: no accelerated renderer (%s); drawing in software", SDL_GetError());
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        fail("no renderer at all");
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on the host owns
    // the window and the renderer.
    return std::unique_ptr<SdlHost>(new SdlHost(options, window, renderer, accelerated));
}

SdlHost::SdlHost(const Options& options, SDL_Window* window, SDL_Renderer* renderer, bool accelerated)
    : _options(options),
      _window(window),
      _sdlRenderer(renderer),
      _accelerated(accelerated),
      _renderer(makeSdlRenderer(renderer)),
      _drawer(std::make_unique<SceneDrawer>(*_renderer)),
      _windowedWidth(static_cast<int>(options.windowSize.width)),
      _windowedHeight(static_cast<int>(options.windowSize.height))
{
    // The window keeps what was presented last until it is presented again.
    _renderer->setSkippingUnchangedFrames(true);
    Director* director = Director::getInstance();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    director->setView(View::create(options.title, {static_cast<float>(width), static_cast<float>(height)}));
    director->setRenderer(_drawer.get());
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        _controllers = std::make_unique<SdlGameControllers>();
    } else {
        log("SdlHost: no game controllers (%s)", SDL_GetError());
    }
    Application::getInstance().setDisplayControl(this);
    _fullscreenNoted = isFullscreen();
    updateFrameSize(Pictures::Now);
}

// The order matters: the director lets go of its scenes, drawer and view first, then the engine's
// objects go, and SDL's renderer, window and subsystems come last.
SdlHost::~SdlHost()
{
    Director* director = Director::getInstance();
    director->purge();
    director->setRenderer(nullptr);
    director->setView(nullptr);
    director->setContentScaleRule(nullptr);
    director->setContentScaleFactor(1.0f);
    Application::getInstance().setDelegate(nullptr);
    Application::getInstance().setDisplayControl(nullptr);
    if (_controllers) {
        // Must come before the subsystem quits, because the controllers' destructor closes its
        // pads only while that subsystem is up.
        _controllers.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    AudioEngine::getInstance().setBackend(nullptr);
    // The drawer goes before the renderer it was built on.
    _drawer.reset();
    _renderer.reset();
    // SDL frees a renderer's textures along with it, so they have to be released while the
    // renderer still exists.
    releaseSdlTextures(_sdlRenderer);
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlHost::updateFrameSize(Pictures pictures)
{
    int width = 0;
    int height = 0;
    int windowWidth = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &width, &height);
    SDL_GetWindowSize(_window, &windowWidth, nullptr);
    _input.setOutputSize(width, height,
                         windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f);
    Director* director = Director::getInstance();
    const Size frame{static_cast<float>(width), static_cast<float>(height)};
    if (pictures == Pictures::Now) {
        director->setFrameSize(frame);
    } else {
        director->setFrameSizeKeepingPictures(frame);
        _picturesPending = true;
    }
    if (const View* view = director->getView()) {
        _drawer->fitToView(*view);
    }
    // What the window showed was made for another size.
    _renderer->invalidateFrame();
    // A new size may be a new display, with another refresh rate.
    _pacedInterval = 0.0;
    updatePacing();
}

void SdlHost::toggleFullscreen()
{
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_GetWindowSize(_window, &_windowedWidth, &_windowedHeight);
    }
    SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full && _windowedWidth > 0 && _windowedHeight > 0) {
        // Without a window manager SDL gives the window back its size but goes on reporting the
        // display's, and its renderer draws for that: the view would show a corner of the frame
        // zoomed in. Asking for the size again puts SDL and the window in step.
        SDL_SetWindowSize(_window, _windowedWidth, _windowedHeight);
    }
    updateFrameSize(Pictures::AfterNextFrame);
    noteFullscreen();
}

void SdlHost::noteFullscreen()
{
    const bool full = isFullscreen();
    if (full != _fullscreenNoted) {
        _fullscreenNoted = full;
        NotificationCenter::getInstance()->postNotification(DisplayControl::kFullscreenChanged);
    }
}

bool SdlHost::isFullscreen() const
{
    // SDL's desktop fullscreen value contains this bit, so both kinds of fullscreen are
    // recognised.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlHost::setFullscreen(bool fullscreen)
{
    if (fullscreen != isFullscreen()) {
        toggleFullscreen();
    }
}

void SdlHost::setVsync(bool vsync)
{
    _vsyncWanted = vsync;
    // Zero differs from a positive interval, so updatePacing() gets past its early return and
    // applies the choice anew.
    _pacedInterval = 0.0;
    updatePacing();
}

// Vsync fits when refresh rate times interval is close to 1: 60 Hz at 1/60 s gives 1 and matches,
// 144 Hz gives 2.4 and leaves the pacing to the sleep. An unknown rate is taken as 0 and never
// matches.
void SdlHost::updatePacing()
{
    const double interval = Director::getInstance()->getAnimationInterval();
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(_window);
    const int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    const bool matches = interval > 0.0 && refresh > 0 && std::fabs(refresh * interval - 1.0) <= kRefreshTolerance;
    const bool pace = _vsyncWanted && matches && _accelerated && !_vsyncUnreliable;
    // run() calls this after every frame, so an unchanged state must return before touching the
    // renderer.
    if (interval == _pacedInterval && pace == _vsyncPacing) {
        return;
    }
    _pacedInterval = interval;
    // Software renderers may not offer vsync; then the loop's sleep paces.
    _vsyncPacing = SDL_RenderSetVSync(_sdlRenderer, pace ? 1 : 0) == 0 && pace;
    if (pace && !_vsyncPacing) {
        logWarning("SdlHost: cannot turn vsync on: %s", SDL_GetError());
    }
}

bool SdlHost::handleEvents()
{
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    Application& application = Application::getInstance();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (_controllers && _controllers->handle(event, *dispatcher)) {
            continue;
        }
        const HostInput input = _input.translate(event);
        using Kind = HostInput::Kind;
        switch (input.kind) {
            case Kind::QUIT:
                return false;
            case Kind::TOUCH_BEGAN:
            case Kind::TOUCH_MOVED:
            case Kind::TOUCH_ENDED:
            case Kind::TOUCH_CANCELLED: {
                const View* view = director->getView();
                const Vec2 at = view ? view->convertFrameToDesign(input.pixel) : input.pixel;
                const auto code = input.kind == Kind::TOUCH_BEGAN   ? EventTouch::EventCode::BEGAN
                                  : input.kind == Kind::TOUCH_MOVED ? EventTouch::EventCode::MOVED
                                  : input.kind == Kind::TOUCH_ENDED ? EventTouch::EventCode::ENDED
                                                                    : EventTouch::EventCode::CANCELLED;
                dispatcher->queueTouch(code, input.touchId, at);
                break;
            }
            case Kind::KEY_PRESSED:
            case Kind::KEY_RELEASED:
                dispatcher->queueKey(input.key, input.kind == Kind::KEY_PRESSED);
                break;
            case Kind::MOUSE_SCROLL:
            case Kind::SECONDARY_CLICK:
            case Kind::POINTER_MOVED: {
                const View* view = director->getView();
                const Vec2 at = view ? view->convertFrameToDesign(input.pixel) : input.pixel;
                if (input.kind == Kind::MOUSE_SCROLL) {
                    dispatcher->queueMouseScroll(input.scrollY, at);
                } else if (input.kind == Kind::SECONDARY_CLICK) {
                    dispatcher->queueSecondaryClick(at);
                } else {
                    dispatcher->queuePointerMove(at);
                }
                break;
            }
            case Kind::BACKGROUND:
                application.enterBackground();
                break;
            case Kind::FOREGROUND:
                application.enterForeground();
                break;
            case Kind::RESIZED:
                updateFrameSize(Pictures::AfterNextFrame);
                break;
            case Kind::REDRAW:
                _renderer->invalidateFrame();
                break;
            case Kind::TOGGLE_FULLSCREEN:
                toggleFullscreen();
                break;
            case Kind::NONE:
                break;
        }
    }
    noteFullscreen();
    return true;
}

bool SdlHost::start(ApplicationDelegate& app)
{
    Application& application = Application::getInstance();
    application.setDelegate(&app);
    if (!application.launch()) {
        return false;
    }
    // The application may have set the design resolution while launching.
    updateFrameSize(Pictures::Now);
    _previousCounter = SDL_GetPerformanceCounter();
    _frames = 0;
    _framesPresented = 0;
    _screenshotOk = true;
    return true;
}

bool SdlHost::step()
{
    Director* director = Director::getInstance();
    if (director->hasEnded() || !handleEvents()) {
        return false;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const float measured =
        std::min(kMaxDt, static_cast<float>(static_cast<double>(now - _previousCounter) / frequency));
    _previousCounter = now;
    const bool last = _options.maxFrames > 0 && _frames + 1 >= _options.maxFrames;
    const bool screenshot = last && !_options.screenshotPath.empty();
    if (screenshot) {
        // The screenshot reads this frame back from the target, so it is drawn in any case.
        _renderer->invalidateFrame();
    }
    const unsigned sentBefore = _drawer->getFramesSent();
    director->mainLoop(_options.fixedFrameDt > 0.0f ? _options.fixedFrameDt : measured);
    ++_frames;
    _presented = _drawer->getFramesSent() != sentBefore;
    if (screenshot) {
        _screenshotOk = saveScreenshot();
    }
    if (_presented) {
        SDL_RenderPresent(_sdlRenderer);
        ++_framesPresented;
        if (_picturesPending) {
            // The frame at the new size is up; the pictures for it may take their time now.
            _picturesPending = false;
            director->applyContentScaleRule();
        }
    }
    if (_frames == 1 && !last && !_options.mute) {
        // Finding the audio device can wait on a sound server; the first frame (the loading
        // screen's logo) shows first, and what the game asked to hear meanwhile plays then.
        AudioEngine::getInstance().setBackend(SdlAudioBackend::create());
    }
    return !last;
}

bool SdlHost::run(ApplicationDelegate& app)
{
    if (!start(app)) {
        return false;
    }
    using Clock = std::chrono::steady_clock;
    // Frames checked to see that a vsync present really waits.
    constexpr int kVsyncProbeFrames = 30;
    Clock::time_point deadline = Clock::now();
    Clock::time_point probeStart = deadline;
    int probed = 0;
    while (step()) {
        // The interval may change while the game runs.
        updatePacing();
        const Clock::time_point now = Clock::now();
        // A frame left unpresented does not wait for the display.
        if (_vsyncPacing && _presented) {
            // The present has waited for the display, unless the display only says it does.
            if (++probed == kVsyncProbeFrames) {
                const double perFrame = std::chrono::duration<double>(now - probeStart).count() / probed;
                if (perFrame < 0.75 * Director::getInstance()->getAnimationInterval()) {
                    logWarning("SdlHost: vsync does not wait here (%.1f ms a frame); pacing by sleeping",
                               perFrame * 1000.0);
                    _vsyncUnreliable = true;
                    updatePacing();
                }
                probed = 0;
                probeStart = now;
            }
            deadline = now;
            continue;
        }
        probed = 0;
        probeStart = now;
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(Director::getInstance()->getAnimationInterval()));
        deadline += interval;
        if (deadline + interval < now) {
            // Far behind (a dragged window, a stall): start again from now rather than rush.
            deadline = now;
        }
        std::this_thread::sleep_until(deadline);
    }
    return _screenshotOk;
}

// Reads the frame in output pixels, not window units. The steps are chained, so the first failure
// skips the rest, and the surface is freed whether or not the file was written.
bool SdlHost::saveScreenshot() const
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &width, &height);
    // The surface has the same pixel format as the read below, so the pixels go straight into it,
    // with its pitch giving the row length.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok =
        surface &&
        SDL_RenderReadPixels(_sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0 &&
        IMG_SavePNG(surface, _options.screenshotPath.c_str()) == 0;
    if (!ok) {
        logError("SdlHost: cannot write the screenshot \"%s\": %s", _options.screenshotPath.c_str(), SDL_GetError());
    }
    if (surface) {
        SDL_FreeSurface(surface);
    }
    return ok;
}

}  // namespace engine
