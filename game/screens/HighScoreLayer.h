#pragma once

#include <string>
#include <vector>

#include "screens/DialogLayer.h"

namespace engine {
class MenuItem;
}  // namespace engine

// The local high-score table over the screen it was opened from: rank, level, score and date,
// best first, the daily boards' best scores, and a Back button. Modal like the shop: it takes every touch and key while it is
// open; Back, the back key or Enter on Back close it.
class HighScoreLayer : public DialogLayer {
public:
    struct Row {
        int level = 0;  // 0 when the score was kept without one
        int score = 0;
        std::string date;
    };
    static constexpr const char* kTitle = "High Scores";
    static constexpr const char* kEmptyText = "No scores yet: finish a level to enter the table.";
    static constexpr int kZOrder = 800;

    static HighScoreLayer* create(std::vector<Row> rows);
    bool init(std::vector<Row> rows);

    // Opens the table over the running screen; false during a scene change.
    static bool showOnRunningScene(std::vector<Row> rows);

    void menuBackCallback(engine::Ref* sender);

    const std::vector<Row>& getRows() const { return _rows; }
    // The texts of each shown line, top to bottom (the header first), as drawn.
    const std::vector<std::string>& getShownLines() const { return _shownLines; }
    engine::MenuItem* getBackButton() const { return _back; }

private:
    void onBack() override { menuBackCallback(nullptr); }
    void addTable(const engine::Vec2& topLeft);
    // The best score of each of the last days' daily boards, on one line under the table.
    void addDailyScores(const engine::Vec2& centre);

    std::vector<Row> _rows;
    std::vector<std::string> _shownLines;
    engine::MenuItem* _back = nullptr;  // in the tree
};
