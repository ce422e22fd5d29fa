#pragma once

namespace engine {

// What the host lets the game change about its window while it runs. A host without a window
// installs none. Main thread only.
class DisplayControl {
public:
    // Posted on the NotificationCenter (no object) when the window goes into or out of
    // fullscreen, by setFullscreen or by the player's keys.
    static constexpr const char* kFullscreenChanged = "display-fullscreen-changed";

    virtual ~DisplayControl() = default;
    virtual bool isFullscreen() const = 0;
    // Fills the display, or goes back to the window it was; remembered for the next start.
    virtual void setFullscreen(bool fullscreen) = 0;
    // Whether presenting waits for the display's refresh; frames stay paced at 60 a second.
    virtual void setVsync(bool vsync) = 0;
    // False where presenting is the host's own affair (a browser paces by its refresh).
    virtual bool offersVsync() const { return true; }
};

}  // namespace engine
