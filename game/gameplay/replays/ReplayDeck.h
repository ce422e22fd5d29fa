#pragma once

#include <functional>
#include <optional>

#include "engine/events/GameController.h"
#include "engine/events/InputTape.h"
#include "gameplay/replays/Replay.h"

// Records every game the board plays, from the level's first frame to its end, and plays a
// recorded one back in place of the player's input. The director's input tape while the game
// runs; the board tells it when a level starts and ends.
//
// A level's first frame is the first whole frame after it starts: a start in the middle of a
// frame (a tap on a level card) holds the level's timers until that frame, as a start before
// the first frame (a direct launch) does by itself, so both come to the same board.
class ReplayDeck : public engine::InputTape {
public:
    static ReplayDeck& instance();

    // Becomes the director's input tape; leaves it when it goes.
    void attach();
    void detach();

    // What the deck does with a finished recording (the data folder's shelf); unset keeps only
    // the last game.
    void setKeeper(std::function<void(const Replay&)> keep) { _keep = std::move(keep); }

    // The next level start plays `replay` back instead of being recorded.
    void playNext(Replay replay);
    bool isPlaying() const { return _playing.has_value(); }
    // The playback has handed over its last frame.
    bool playbackOver() const { return _playing && _nextFrame >= _playing->frames.size(); }
    const Replay* playing() const { return _playing ? &*_playing : nullptr; }
    // Ends a playback early (the player leaves it).
    void stopPlaying();
    // During a playback the player's own input reaches only this (leave, pause, speed); while
    // the director is paused the playback waits.
    using LiveInput = std::function<void(const std::vector<engine::EventDispatcher::QueuedInput>&)>;
    void setLiveInputHandler(LiveInput handler) { _liveInput = std::move(handler); }
    // Off: levels start without being recorded (a demonstration), and the last game stays.
    void setRecording(bool on) { _recordingOn = on; }

    // Board side. `level` is the level's timer target (its level manager), which the deck holds
    // until the frame it started in has passed.
    void levelStarted(const void* level, int number, long boardSeed);
    void levelEnded(const void* level, bool won, int score);
    void levelLeft();

    // The game played last, as recorded; null before the first one ends.
    const Replay* lastGame() const { return _last ? &*_last : nullptr; }

    float onFrame(float dt, engine::EventDispatcher& dispatcher) override;

private:
    ReplayDeck() = default;
    ~ReplayDeck() override;

    std::function<void(const Replay&)> _keep;
    LiveInput _liveInput;
    bool _recordingOn = true;
    std::optional<Replay> _recording;
    std::optional<Replay> _pending;
    std::optional<Replay> _playing;
    std::size_t _nextFrame = 0;
    std::optional<Replay> _last;
    engine::GameController::State _controllerSeen;
    // The level whose timers wait for the next whole frame.
    const void* _heldLevel = nullptr;
    // The director's frame count when the last frame began; a start then is mid-frame.
    unsigned long _frameBegun = ~0ul;
};
