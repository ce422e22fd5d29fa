#pragma once

#include <functional>
#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class InputTape;
class Scene;
class Scheduler;
class TransitionScene;
class View;
struct SceneRenderer;

// The process-wide frame driver: owns the scheduler, the action manager and the event
// dispatcher, shows one scene at a time and runs one frame per mainLoop() call. Main thread only.
class Director {
public:
    static Director* getInstance();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    // Each mainLoop runs the game this many steps, each with the frame's dt, and draws once: a
    // replay watched at 2x or 4x. 1 is the game's own pace.
    void setStepsPerFrame(int steps) { _stepsPerFrame = steps < 1 ? 1 : steps; }
    int getStepsPerFrame() const { return _stepsPerFrame; }
    // Not owned; null: the host's input and steps go straight to the frame.
    void setInputTape(InputTape* tape) { _inputTape = tape; }
    InputTape* getInputTape() const { return _inputTape; }

    // Not owned; null draws nothing.
    void setRenderer(SceneRenderer* renderer) { _renderer = renderer; }
    SceneRenderer* getRenderer() const { return _renderer; }

    // The drawing view: frame size, design resolution and policy. Retained.
    void setView(View* view);
    View* getView() const { return _view.get(); }
    // A new frame size for the view (a resized window, fullscreen): the view re-applies its
    // policy and, when the visible area changed, the content scale rule picks the pictures for
    // it and the running scene, the scene about to run and everything in them hear
    // Node::onVisibleRectChanged. Nothing without a view.
    void setFrameSize(const Size& frameSize);
    // The same, but the pictures loaded stay: the scene is laid out for the new size at once and
    // a host shows a frame of it before it calls applyContentScaleRule(), since reloading every
    // picture takes long enough to be seen.
    void setFrameSizeKeepingPictures(const Size& frameSize);
    // Asks the content scale rule for the view's present scale; when the factor changes, the
    // pictures are reloaded for it and the scenes hear onVisibleRectChanged again. False when
    // nothing changed.
    bool applyContentScaleRule();
    // The design area in design units.
    Size getWinSize() const;
    // The design area while there is no view (tests that draw without a window).
    void setWinSize(const Size& size) { _winSizeWithoutView = size; }
    // The part of the design area the frame shows (the design area without a view).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Pixels per design unit of the pictures loaded (1, or 2 for the sharp pack); a change
    // reloads the pictures already loaded in place, so nodes keep their design sizes.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return _contentScaleFactor; }
    // Picks the content scale factor for a view of so many pixels per design unit; asked again
    // whenever the frame changes size. None keeps the factor as it is set.
    void setContentScaleRule(std::function<float(float pixelsPerUnit)> rule) { _contentScaleRule = std::move(rule); }

    // Scenes change at step 5 of the frame in which they are asked for: the old scene exits and
    // is cleaned up, the new one enters and is drawn in that same frame. A transition scene
    // takes over the hand-over itself.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }

    // The host's pace; the director itself is stepped by mainLoop(dt).
    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    // While stopped, mainLoop does nothing; the first frame after a restart has dt 0.
    void stopAnimation() { _animating = false; }
    void startAnimation();
    bool isAnimating() const { return _animating; }
    // While paused, actions and timers stand still; input, the main-thread queue and drawing go on.
    void pause() { _paused = true; }
    void resume();
    bool isPaused() const { return _paused; }

    // Ends the running scene and forgets everything scheduled, at the start of the next frame.
    void end() { _purgeRequested = true; }
    // The same, now, and the frame loop runs again unpaused; the director can be used again
    // afterwards (tests, restarts).
    void purge();
    // Whether end() has taken effect; hosts stop their loop then.
    bool hasEnded() const { return _ended; }

    // One frame: (1) queued input, (2) actions, (3) updates by priority then timers,
    // (4) the main-thread queue, (5) scene change and drawing, (6) the autorelease pool.
    void mainLoop(float dt);
    unsigned long getTotalFrames() const { return _totalFrames; }

private:
    friend class TransitionScene;

    Director();
    ~Director();

    void setNextScene();
    void finishTransition(TransitionScene* transition);
    // False when the view is the same.
    bool resizeView(const Size& frameSize);
    void announceVisibleRect();

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    SceneRenderer* _renderer = nullptr;
    RefPtr<View> _view;
    Size _winSizeWithoutView;
    float _contentScaleFactor = 1.0f;
    std::function<float(float)> _contentScaleRule;

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;

    double _animationInterval = 1.0 / 60.0;
    bool _animating = true;
    bool _paused = false;
    bool _nextDeltaTimeZero = false;
    InputTape* _inputTape = nullptr;
    int _stepsPerFrame = 1;
    bool _purgeRequested = false;
    bool _ended = false;
    unsigned long _totalFrames = 0;
};

}  // namespace engine
