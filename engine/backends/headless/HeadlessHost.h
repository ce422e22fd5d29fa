#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/events/Event.h"

namespace engine {

class ApplicationDelegate;
class RecordingAudioBackend;
class View;
struct SceneRenderer;

// Runs the engine without a window: fixed-step frames, input injected in design units (y up),
// log lines and sound requests captured for assertions. Owns the director's view, the audio
// backend and a log sink for its lifetime; on destruction it ends the running scene and puts
// the director back as it found it. One host at a time, on the main thread.
class HeadlessHost {
public:
    struct Options {
        Size frameSize{1280.0f, 720.0f};
        float frameDt = 1.0f / 60.0f;
        // Off: lines are only captured.
        bool logToStderr = true;
    };

    HeadlessHost();
    explicit HeadlessHost(const Options& options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Hands the delegate to the application and launches it; false when it refuses.
    bool launch(ApplicationDelegate& app);
    void enterBackground();
    void enterForeground();

    // Runs frames of the fixed dt; a stopped frame loop lets them pass without effect.
    void step(int frames = 1);
    void runFor(float seconds);
    // Steps until the condition holds (checked before every frame) or `maxFrames` have run.
    bool runUntil(const std::function<bool()>& condition, int maxFrames);
    unsigned long getFrameCount() const { return _frames; }
    float getFrameDt() const { return _options.frameDt; }

    // Input arrives at the start of the next frame.
    void touchDown(const Vec2& at, int touchId = 0);
    void touchMove(const Vec2& at, int touchId = 0);
    void touchUp(const Vec2& at, int touchId = 0);
    void touchCancel(const Vec2& at, int touchId = 0);
    void keyDown(EventKeyboard::KeyCode key);
    void keyUp(EventKeyboard::KeyCode key);
    // The mouse wheel (steps, positive away from the user) and the right button, each followed
    // by one frame.
    void scroll(float steps, const Vec2& at = Vec2::ZERO);
    void rightClick(const Vec2& at);
    // The mouse moving with no button held; like a touch move, it arrives with the next frame.
    void pointerMove(const Vec2& at);
    // Down, one frame, up, one frame.
    void tap(const Vec2& at);
    // Down, a frame; `moves` evenly spaced moves, a frame each, the last at `to`; up, a frame.
    void drag(const Vec2& from, const Vec2& to, int moves = 10);
    // Press, one frame, release, one frame.
    void pressKey(EventKeyboard::KeyCode key);

    std::vector<std::string> getLogLines() const;
    bool hasLogLine(const std::string& line) const;
    // How many captured lines contain `text`.
    std::size_t countLogLinesContaining(const std::string& text) const;
    void clearLog();

    RecordingAudioBackend& getAudio() { return *_audio; }
    View* getView() const;
    // As a resized window would: the view re-fits and the running screens lay themselves out.
    void setFrameSize(const Size& frameSize);
    // For screenshots: a renderer that draws into memory. Not owned; null draws nothing.
    void setRenderer(SceneRenderer* renderer);

private:
    Options _options;
    RecordingAudioBackend* _audio = nullptr;  // owned by the audio engine
    int _logSink = 0;
    mutable std::mutex _logMutex;
    std::vector<std::string> _logLines;
    unsigned long _frames = 0;
};

}  // namespace engine
