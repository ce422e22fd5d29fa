#pragma once

#include <string>

#include "Base/ORVBaseLayer.h"

namespace engine {
class FocusRing;
class Menu;
class Label;
class MenuItem;
}  // namespace engine
struct Replay;

// The result screen after a level: the win or loss headline with Menu, More games and Next
// (after a win) or Replay (after a loss), the level's score at the left and its best at the
// right. Building it finishes the level's bookkeeping: it unlocks the theme of the next level and
// keeps the level's best score. After a daily game it keeps the day's best, shows the line to
// share and copies it; Next and Replay there lead to the main menu and to the day's board again.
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
    // A daily game's result: its day and the line a player shares ("" for a campaign level).
    const std::string& getDailyDate() const { return _dailyDate; }
    const std::string& getShareLine() const { return _shareLine; }
    // The level of the score most recently submitted (0 before any), for a host's score table.
    static int lastScoredLevel() { return _lastScoredLevel; }
    engine::FocusRing* getFocusRing() const { return _focus; }
    // "Score" and "Best", each with its number on a second line.
    engine::Label* getScoreLabel() const { return _scoreLabel; }
    engine::Label* getBestLabel() const { return _bestLabel; }
    // Null when not offered: Watch after every recorded game, the expert after a third loss in a row.
    engine::MenuItem* getWatchButton() const { return _watchButton; }
    engine::MenuItem* getWatchExpertButton() const { return _watchExpertButton; }

private:
    void addButtons();
    void addWatchButtons(const Replay* game, bool offerExpert);
    void unlockNextTheme();
    // The level's best score after this one is counted.
    int keepBestScore();
    void addScores(int score, int best);
    // A daily game keeps the day's best instead, and copies the line to share.
    void finishDailyGame(const std::string& date, bool warned);

    static int _lastScoredLevel;
    bool _isWin = false;
    std::string _dailyDate;
    std::string _shareLine;
    engine::FocusRing* _focus = nullptr;    // children
    engine::Menu* _buttonColumn = nullptr;  // a child: Menu, More games, Next or Replay
    engine::Label* _scoreLabel = nullptr;
    engine::Label* _bestLabel = nullptr;
    engine::MenuItem* _watchButton = nullptr;
    engine::MenuItem* _watchExpertButton = nullptr;
};
