#include "engine/backends/headless/HeadlessHost.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Application.h"

namespace engine {
namespace {

EventDispatcher& dispatcher()
{
    return *Director::getInstance()->getEventDispatcher();
}

}  // namespace

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

// The sink goes in first, so lines logged while the audio and the view are set up are captured
// too.
HeadlessHost::HeadlessHost(const Options& options) : _options(options)
{
    _logSink = addLogSink([this](const std::string& line) {
        // The lock keeps a line logged on another thread from racing with the functions that read
        // or clear the list.
        std::lock_guard lock(_logMutex);
        _logLines.push_back(line);
    });
    if (!_options.logToStderr) {
        setLogToStderr(false);
    }
    auto audio = std::make_unique<RecordingAudioBackend>();
    // The raw pointer is taken before ownership moves to the audio engine. It stays valid only
    // until another backend is set there.
    _audio = audio.get();
    AudioEngine::getInstance().setBackend(std::move(audio));
    Director::getInstance()->setView(View::create("headless", _options.frameSize));
}

// Purging comes first, while the view, audio and delegate are still in place for whatever the
// ending scene calls. The pool is drained before the audio backend is replaced, so objects
// released there can still reach it. The sink is removed last: it captures the teardown's lines,
// and its callback holds this host, so it must not outlive it.
HeadlessHost::~HeadlessHost()
{
    Director* director = Director::getInstance();
    director->purge();
    director->setRenderer(nullptr);
    director->setView(nullptr);
    director->setContentScaleRule(nullptr);
    director->setContentScaleFactor(1.0f);
    Application::getInstance().setDelegate(nullptr);
    AutoreleasePool::getInstance().drain();
    AudioEngine::getInstance().setBackend(nullptr);
    if (!_options.logToStderr) {
        setLogToStderr(true);
    }
    removeLogSink(_logSink);
}

bool HeadlessHost::launch(ApplicationDelegate& app)
{
    Application::getInstance().setDelegate(&app);
    return Application::getInstance().launch();
}

void HeadlessHost::enterBackground()
{
    Application::getInstance().enterBackground();
}

void HeadlessHost::enterForeground()
{
    Application::getInstance().enterForeground();
}

// A count of zero or less runs nothing. Each pass is counted, even if the director's loop has
// stopped.
void HeadlessHost::step(int frames)
{
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->mainLoop(_options.frameDt);
        ++_frames;
    }
}

// Rounds up to whole frames: at 60 frames a second 0.51 s is 30.6 frames and runs 31. The small
// subtraction absorbs float error, so a quotient of 30.00001 runs 30 frames rather than 31.
void HeadlessHost::runFor(float seconds)
{
    // A hair under a whole number of frames still counts as that many.
    step(static_cast<int>(std::ceil(seconds / _options.frameDt - 1e-4)));
}

bool HeadlessHost::runUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        step();
    }
    // Checked once more so that the effect of the last frame counts. With maxFrames at 0 this is
    // the only check.
    return condition();
}

void HeadlessHost::touchDown(const Vec2& at, int touchId)
{
    dispatcher().queueTouch(EventTouch::EventCode::BEGAN, touchId, at);
}

void HeadlessHost::touchMove(const Vec2& at, int touchId)
{
    dispatcher().queueTouch(EventTouch::EventCode::MOVED, touchId, at);
}

void HeadlessHost::touchUp(const Vec2& at, int touchId)
{
    dispatcher().queueTouch(EventTouch::EventCode::ENDED, touchId, at);
}

void HeadlessHost::touchCancel(const Vec2& at, int touchId)
{
    dispatcher().queueTouch(EventTouch::EventCode::CANCELLED, touchId, at);
}

void HeadlessHost::keyDown(EventKeyboard::KeyCode key)
{
    dispatcher().queueKey(key, true);
}

void HeadlessHost::keyUp(EventKeyboard::KeyCode key)
{
    dispatcher().queueKey(key, false);
}

void HeadlessHost::scroll(float steps, const Vec2& at)
{
    dispatcher().queueMouseScroll(steps, at);
    step();
}

void HeadlessHost::rightClick(const Vec2& at)
{
    dispatcher().queueSecondaryClick(at);
    step();
}

void HeadlessHost::pointerMove(const Vec2& at)
{
    dispatcher().queuePointerMove(at);
}

// The frame between down and up lets the press be handled in a frame of its own before the release
// arrives.
void HeadlessHost::tap(const Vec2& at)
{
    touchDown(at);
    step();
    touchUp(at);
    step();
}

void HeadlessHost::drag(const Vec2& from, const Vec2& to, int moves)
{
    touchDown(from);
    step();
    // At least one move is made, so a drag with moves at 0 still reaches its end point before the
    // release.
    const int count = std::max(1, moves);
    for (int i = 1; i <= count; ++i) {
        // Counting from 1 skips the start, which touchDown has already reported. From x 0 to 100
        // in 4 moves gives 25, 50, 75 and 100.
        touchMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(count)));
        step();
    }
    touchUp(to);
    step();
}

void HeadlessHost::pressKey(EventKeyboard::KeyCode key)
{
    keyDown(key);
    step();
    keyUp(key);
    step();
}

// Returns a copy made under the lock, so the caller can walk it while new lines arrive.
std::vector<std::string> HeadlessHost::getLogLines() const
{
    std::lock_guard lock(_logMutex);
    return _logLines;
}

// Matches a whole line exactly; use countLogLinesContaining for part of one.
bool HeadlessHost::hasLogLine(const std::string& line) const
{
    std::lock_guard lock(_logMutex);
    return std::find(_logLines.begin(), _logLines.end(), line) != _logLines.end();
}

std::size_t HeadlessHost::countLogLinesContaining(const std::string& text) const
{
    std::lock_guard lock(_logMutex);
    return static_cast<std::size_t>(std::count_if(_logLines.begin(), _logLines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void HeadlessHost::clearLog()
{
    std::lock_guard lock(_logMutex);
    _logLines.clear();
}

View* HeadlessHost::getView() const
{
    return Director::getInstance()->getView();
}

void HeadlessHost::setFrameSize(const Size& frameSize)
{
    // Kept in the options as well, so they go on matching the size given to the director.
    _options.frameSize = frameSize;
    Director::getInstance()->setFrameSize(frameSize);
}

void HeadlessHost::setRenderer(SceneRenderer* renderer)
{
    Director::getInstance()->setRenderer(renderer);
}

}  // namespace engine
