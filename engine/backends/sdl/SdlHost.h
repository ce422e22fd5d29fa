#pragma once

#include <memory>
#include <string>

#include <SDL_stdinc.h>

#include "engine/backends/sdl/SdlGameControllers.h"
#include "engine/backends/sdl/SdlInput.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/platform/DisplayControl.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class ApplicationDelegate;
class Renderer;
class SceneDrawer;

// The desktop host: a resizable SDL window with an SDL renderer (accelerated when there is one),
// the mouse and touch screens as touches, keys as key codes, focus changes as background and
// foreground, game controllers (see SdlGameControllers), sound through SDL_mixer, and frames
// paced at the director's animation interval: by the display's vsync when its refresh rate is
// that interval's, else by sleeping to each frame's deadline (never by spinning). It offers the
// game its window controls while it lives. Main thread only.
//
// Present on change: every frame runs, but one that would draw exactly what the window shows
// already is neither drawn nor presented (Renderer::setSkippingUnchangedFrames), so a still
// screen costs little more than its frame's logic; anything that moves, input included, is
// drawn and presented in the frame it happens. A window uncovered, resized or switched to or
// from fullscreen is drawn again whole. After a resize the scene is laid out and shown at the
// new size with the pictures it has, and pictures for the new size (a reload that takes a while)
// follow once that frame is up, so the window never shows a stale or partly drawn frame.
class SdlHost : public DisplayControl {
public:
    struct Options {
        std::string title = "Glintrail";
        Size windowSize{1280.0f, 720.0f};
        bool fullscreen = false;
        bool mute = false;
        // Stop after this many frames; 0 runs until the window closes or the director ends.
        unsigned long maxFrames = 0;
        // Written from the last frame when set.
        std::string screenshotPath;
        // Force SDL's software renderer.
        bool softwareRenderer = false;
        // For tests: when above zero, each frame moves the game on by this many seconds, as the
        // headless host's frames do, however long it really took, so a machine's pace changes
        // nothing a test waits for.
        float fixedFrameDt = 0.0f;
    };

    // Null when there is no display to open a window on: the reason goes to `error`, or to one
    // log line without it.
    static std::unique_ptr<SdlHost> create(const Options& options, std::string* error = nullptr);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Launches the application and runs frames until the end at the director's animation
    // interval; false when the launch is refused or the screenshot cannot be written.
    bool run(ApplicationDelegate& app);

    // The same in pieces, for a caller that owns the loop (a browser calls once per frame):
    // `start` launches the application (false when refused); each `step` handles the pending
    // events, runs one frame and presents it, and returns false once the program should stop.
    bool start(ApplicationDelegate& app);
    bool step();
    // False when the screenshot of the last frame could not be written.
    bool screenshotOk() const { return _screenshotOk; }

    SDL_Window* getWindow() const { return _window; }
    SDL_Renderer* getSdlRenderer() const { return _sdlRenderer; }
    Renderer& getRenderer() const { return *_renderer; }
    bool isAccelerated() const { return _accelerated; }
    void toggleFullscreen();

    // Frames presented since start(): fewer than frames run while nothing changes.
    unsigned long getFramesPresented() const { return _framesPresented; }

    bool isFullscreen() const override;
    // Posts DisplayControl::kFullscreenChanged once the window has changed.
    void setFullscreen(bool fullscreen) override;
    // Vsync is used only while the display's refresh rate matches the animation interval, since
    // the game counts its speeds per frame; off keeps it off.
    void setVsync(bool vsync) override;
    // Whether the present waits for the display, which then paces the frames.
    bool isVsyncPacing() const { return _vsyncPacing; }

private:
    SdlHost(const Options& options, SDL_Window* window, SDL_Renderer* renderer, bool accelerated);
    // False when the program should stop.
    bool handleEvents();
    enum class Pictures { Now, AfterNextFrame };
    void updateFrameSize(Pictures pictures);
    // Tells the game when the window went into or out of fullscreen, whoever made it.
    void noteFullscreen();
    // Turns vsync on or off as the display, the interval and the player's choice say.
    void updatePacing();
    bool saveScreenshot() const;

    Options _options;
    SDL_Window* _window;
    SDL_Renderer* _sdlRenderer;
    bool _accelerated;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<SceneDrawer> _drawer;
    SdlInput _input;
    // Null when SDL has no game controller support here.
    std::unique_ptr<SdlGameControllers> _controllers;
    Uint64 _previousCounter = 0;
    unsigned long _frames = 0;
    unsigned long _framesPresented = 0;
    // Whether the last step presented a frame.
    bool _presented = false;
    // Pictures for the present size are loaded after the next frame presented.
    bool _picturesPending = false;
    // The window's size out of fullscreen, given back when it leaves.
    int _windowedWidth;
    int _windowedHeight;
    bool _fullscreenNoted = false;
    bool _screenshotOk = true;
    bool _vsyncWanted = true;
    bool _vsyncPacing = false;
    // Set once vsync turned out not to wait (a virtual display): the sleep paces from then on.
    bool _vsyncUnreliable = false;
    double _pacedInterval = 0.0;
};

}  // namespace engine
