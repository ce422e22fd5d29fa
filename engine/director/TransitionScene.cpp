/*
 * Keeps two scenes going side by side while one gives way to the other. The director sets the
 * outgoing scene and calls onEnter(), which turns input off and starts the subclass timeline;
 * finish() then closes the outgoing scene and has the director promote the incoming one. Both
 * scenes are held by reference and not added as children, so drawing, layout, exit and cleanup are
 * passed on by hand.
 */
#include "engine/director/TransitionScene.h"

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* inScene)
{
    if (!inScene || !Scene::init()) {
        return false;
    }
    _duration = duration > 0.0f ? duration : 0.0f;
    _inScene = inScene;
    return true;
}

void TransitionScene::onEnter()
{
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (_outScene) {
        _outScene->onExitTransitionDidStart();
    }
    _inScene->onEnter();
    startTransition();
}

void TransitionScene::finish()
{
    if (_finished) {
        return;
    }
    // Set before any callback: a nested finish() returns at once, and the onExit() and cleanup()
    // that the director calls next leave both scenes alone.
    _finished = true;
    const RefPtr<TransitionScene> self(this);
    // The timeline may have hidden either scene, as a fade does.
    _inScene->setVisible(true);
    if (_outScene) {
        _outScene->setVisible(true);
        _outScene->onExit();
        _outScene->cleanup();
    }
    Director::getInstance()->finishTransition(this);
}

void TransitionScene::onExit()
{
    Scene::onExit();
    // A purge can end the transition halfway, and then both scenes are still its to close.
    if (!_finished) {
        if (_outScene && _outScene->isRunning()) {
            _outScene->onExit();
        }
        if (_inScene->isRunning()) {
            _inScene->onExit();
        }
        Director::getInstance()->getEventDispatcher()->setEnabled(true);
    }
}

void TransitionScene::cleanup()
{
    Scene::cleanup();
    if (!_finished) {
        if (_outScene) {
            _outScene->cleanup();
        }
        _inScene->cleanup();
    }
}

void TransitionScene::onVisibleRectChanged()
{
    if (_outScene) {
        _outScene->visibleRectChanged();
    }
    _inScene->visibleRectChanged();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform)
{
    if (_outScene) {
        _outScene->visit(renderer, parentTransform);
    }
    _inScene->visit(renderer, parentTransform);
    Scene::visit(renderer, parentTransform);
}

}  // namespace engine
