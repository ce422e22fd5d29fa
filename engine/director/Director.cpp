#include "engine/director/Director.h"

#include <cassert>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/SceneRenderer.h"
#include "engine/director/TransitionScene.h"
#include "engine/director/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/InputTape.h"
#include "engine/nodes/Scene.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {

SceneRenderer::~SceneRenderer() = default;

Director* Director::getInstance()
{
    // Never destroyed: objects released during static destruction may still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>())
{}

// Defaulted here and not in the header, where the owned classes are only forward-declared and
// unique_ptr could not delete them.
Director::~Director() = default;

void Director::setView(View* view)
{
    _view = view;
}

bool Director::resizeView(const Size& frameSize)
{
    if (!_view) {
        return false;
    }
    const Size visibleBefore = _view->getVisibleSize();
    const float scaleBefore = _view->getScale();
    _view->setFrameSize(frameSize);
    return _view->getVisibleSize() != visibleBefore || _view->getScale() != scaleBefore;
}

void Director::announceVisibleRect()
{
    if (const RefPtr<Scene> running = _runningScene) {
        running->visibleRectChanged();
    }
    if (const RefPtr<Scene> next = _nextScene; next && next != _runningScene) {
        next->visibleRectChanged();
    }
}

void Director::setFrameSize(const Size& frameSize)
{
    if (!resizeView(frameSize)) {
        return;
    }
    if (_contentScaleRule) {
        setContentScaleFactor(_contentScaleRule(_view->getScale()));
    }
    announceVisibleRect();
}

void Director::setFrameSizeKeepingPictures(const Size& frameSize)
{
    if (resizeView(frameSize)) {
        announceVisibleRect();
    }
}

bool Director::applyContentScaleRule()
{
    if (!_view || !_contentScaleRule) {
        return false;
    }
    const float wanted = _contentScaleRule(_view->getScale());
    if (wanted == _contentScaleFactor || (wanted <= 0.0f && _contentScaleFactor == 1.0f)) {
        return false;
    }
    setContentScaleFactor(wanted);
    announceVisibleRect();
    return true;
}

void Director::setContentScaleFactor(float factor)
{
    // Zero, negative and NaN factors all fail the comparison and become 1.
    _contentScaleFactor = factor > 0.0f ? factor : 1.0f;
    TextureCache::getInstance()->setContentScale(_contentScaleFactor);
}

Size Director::getWinSize() const
{
    return _view ? _view->getDesignResolutionSize() : _winSizeWithoutView;
}

Size Director::getVisibleSize() const
{
    return _view ? _view->getVisibleSize() : _winSizeWithoutView;
}

Vec2 Director::getVisibleOrigin() const
{
    return _view ? _view->getVisibleOrigin() : Vec2::ZERO;
}

void Director::runWithScene(Scene* scene)
{
    assert(scene && "runWithScene of null");
    assert(!_runningScene && "a scene already runs; use replaceScene");
    _ended = false;
    _nextScene = scene;
}

void Director::replaceScene(Scene* scene)
{
    assert(scene && "replaceScene of null");
    if (scene) {
        // A second request before the change overwrites the first.
        _nextScene = scene;
    }
}

void Director::startAnimation()
{
    if (!_animating) {
        _animating = true;
        _nextDeltaTimeZero = true;
    }
}

void Director::resume()
{
    if (_paused) {
        _paused = false;
        _nextDeltaTimeZero = true;
    }
}

void Director::setNextScene()
{
    // Taken out of the member first, so a scene requested from the callbacks below waits for the
    // next frame.
    const RefPtr<Scene> next = std::move(_nextScene);
    RefPtr<Scene> previous = _runningScene;
    if (auto* unfinished = dynamic_cast<TransitionScene*>(previous.get()); unfinished && !unfinished->isFinished()) {
        // Replaced mid-way: complete the hand-over, then replace what it handed over to.
        unfinished->finish();
        previous = _runningScene;
    }
    auto* transition = dynamic_cast<TransitionScene*>(next.get());
    // A transition needs the outgoing scene still running and exits it itself in finish().
    if (previous && !transition) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    _runningScene = next;
    if (transition) {
        transition->setOutScene(previous);
        transition->onEnter();
    } else {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

void Director::finishTransition(TransitionScene* transition)
{
    assert(_runningScene.get() == transition && "only the running transition can finish");
    // Replacing _runningScene may drop the last other reference to the transition, which still has
    // to exit and clean up.
    const RefPtr<Scene> keep(transition);
    Scene* in = transition->getInScene();
    _runningScene = in;
    transition->onExit();
    transition->cleanup();
    _eventDispatcher->setEnabled(true);
    in->onEnterTransitionDidFinish();
}

void Director::purge()
{
    _purgeRequested = false;
    _nextScene = nullptr;
    // An unfinished transition passes exit and cleanup on to both of its scenes.
    if (const RefPtr<Scene> running = std::move(_runningScene)) {
        running->onExitTransitionDidStart();
        running->onExit();
        running->cleanup();
    }
    _scheduler->unscheduleAll();
    _actionManager->removeAllActions();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    _paused = false;
    _animating = true;
    _nextDeltaTimeZero = false;
    _ended = true;
}

void Director::mainLoop(float dt)
{
    if (_purgeRequested) {
        purge();
        return;
    }
    if (!_animating) {
        return;
    }
    if (_nextDeltaTimeZero) {
        _nextDeltaTimeZero = false;
        dt = 0.0f;
    }
    for (int step = 0; step < _stepsPerFrame; ++step) {
        float stepDt = dt;
        if (_inputTape) {
            stepDt = _inputTape->onFrame(dt, *_eventDispatcher);
        }
        _eventDispatcher->dispatchQueuedInput();
        if (!_paused) {
            _actionManager->update(stepDt);
            _scheduler->update(stepDt);
        }
        _scheduler->runFunctionsFromMainThreadQueue();
        if (_nextScene) {
            setNextScene();
        }
    }
    if (_renderer) {
        _renderer->drawScene(_runningScene.get());
    }
    AutoreleasePool::getInstance().drain();
    ++_totalFrames;
}

}  // namespace engine
