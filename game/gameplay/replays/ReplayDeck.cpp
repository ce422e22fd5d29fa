#include "gameplay/replays/ReplayDeck.h"

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "GlintrailSettings.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/scheduler/Scheduler.h"
#include "gameplay/board/BallType.h"

ReplayDeck& ReplayDeck::instance()
{
    static ReplayDeck deck;
    return deck;
}

ReplayDeck::~ReplayDeck()
{
    detach();
}

void ReplayDeck::attach()
{
    engine::Director::getInstance()->setInputTape(this);
    _frameBegun = ~0ul;
}

void ReplayDeck::detach()
{
    engine::Director* director = engine::Director::getInstance();
    if (director->getInputTape() == this) {
        director->setInputTape(nullptr);
    }
}

void ReplayDeck::playNext(Replay replay)
{
    _pending = std::move(replay);
}

void ReplayDeck::stopPlaying()
{
    _playing.reset();
    _nextFrame = 0;
}

void ReplayDeck::levelStarted(const void* level, int number, long boardSeed)
{
    engine::Director* director = engine::Director::getInstance();
    if (director->getInputTape() != this) {
        return;
    }
    _recording.reset();
    _playing.reset();
    _nextFrame = 0;
    if (director->getTotalFrames() == _frameBegun) {
        director->getScheduler()->pauseTarget(level);
        _heldLevel = level;
    }
    if (_pending) {
        _playing = std::move(_pending);
        _pending.reset();
        return;
    }
    if (!_recordingOn) {
        return;
    }
    Replay replay;
    replay.gameVersion = glintrail::settings::kVersion;
    replay.level = number;
    replay.boardSeed = boardSeed;
    if (const engine::View* view = director->getView()) {
        replay.frameSize = view->getFrameSize();
    }
    const orvgames::ORVIAPHelper* stock = orvgames::ORVIAPHelper::getInstance();
    for (int kind = 0; kind < Replay::kStockKinds; ++kind) {
        replay.stock[static_cast<std::size_t>(kind)] = stock->getFunctionBallNum(kBallTypePause + kind);
    }
    replay.gold = orvgames::ORVUserDefaultManager::getInstance()->getCurrentGold(false);
    _recording = std::move(replay);
    _controllerSeen = {};
}

void ReplayDeck::levelEnded(const void* level, bool won, int score)
{
    if (_heldLevel == level) {
        _heldLevel = nullptr;
    }
    if (!_recording) {
        return;
    }
    _recording->outcome = won ? "won" : "lost";
    _recording->score = score;
    _last = std::move(_recording);
    _recording.reset();
    if (_keep) {
        _keep(*_last);
    }
}

void ReplayDeck::levelLeft()
{
    _recording.reset();
    _heldLevel = nullptr;
}

float ReplayDeck::onFrame(float dt, engine::EventDispatcher& dispatcher)
{
    engine::Director* director = engine::Director::getInstance();
    _frameBegun = director->getTotalFrames();
    if (_heldLevel) {
        director->getScheduler()->resumeTarget(_heldLevel);
        _heldLevel = nullptr;
    }
    engine::GameController& controller = engine::GameController::getInstance();
    if (_playing) {
        std::vector<engine::EventDispatcher::QueuedInput>& queue = dispatcher.queuedInput();
        if (_liveInput && !queue.empty()) {
            const std::vector<engine::EventDispatcher::QueuedInput> live = std::move(queue);
            queue.clear();
            _liveInput(live);
        }
        queue.clear();
        if (!_playing || director->isPaused()) {
            return dt;
        }
        if (_nextFrame >= _playing->frames.size()) {
            return dt;
        }
        const Replay::Frame& frame = _playing->frames[_nextFrame++];
        if (frame.controller) {
            _controllerSeen = *frame.controller;
        }
        controller.setState(_controllerSeen);
        queue = frame.input;
        return frame.dt;
    }
    if (_recording) {
        Replay::Frame frame;
        frame.dt = dt;
        // What a disabled dispatcher drops (during a hand-over between screens) never happened.
        if (dispatcher.isEnabled()) {
            frame.input = dispatcher.queuedInput();
        }
        const engine::GameController::State state = controller.state();
        if (_recording->frames.empty() || !(state == _controllerSeen)) {
            frame.controller = state;
            _controllerSeen = state;
        }
        _recording->frames.push_back(std::move(frame));
    }
    return dt;
}
