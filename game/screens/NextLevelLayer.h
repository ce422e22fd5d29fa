#pragma once

#include "Base/ORVBaseLayer.h"

namespace engine {
class FocusRing;
}

// The result screen after a level: the win or loss headline with Menu, More games and Next
// (after a win) or Replay (after a loss). Building it finishes the level's bookkeeping: it
// unlocks the theme of the next level and keeps the level's best score.
class NextLevelLayer : public orvgames::ORVBaseLayer {
public:
    static constexpr float kGameFadeSeconds = 2.0f;
    static constexpr float kMenuFadeSeconds = 1.0f;

    static engine::Scene* scene(bool win);
    bool init() override;
    void onEnter() override;

    void menuNextCallback(engine::Ref* sender);
    void menuMenuCallback(engine::Ref* sender);
    void menuMoreCallback(engine::Ref* sender);
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    bool isWin() const { return _isWin; }
    // The level of the score most recently submitted (0 before any), for a host's score table.
    static int lastScoredLevel() { return _lastScoredLevel; }
    engine::FocusRing* getFocusRing() const { return _focus; }

private:
    void addButtons();
    void unlockNextTheme();
    void keepBestScore();

    static int _lastScoredLevel;
    bool _isWin = false;
    engine::FocusRing* _focus = nullptr;  // a child
};
