#include "screens/HighScoreLayer.h"

#include <utility>

#include "engine/render/Label.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "screens/DailyChallenge.h"
#include "screens/ScreenKit.h"

namespace {

constexpr engine::Size kPanelSize{720, 680};
constexpr float kRowHeight = 38.0f;
constexpr float kFontSize = 26.0f;
// Left edges of the columns, from the panel's left edge: rank, level, score, date.
constexpr float kColumns[] = {70, 150, 330, 500};

}  // namespace

HighScoreLayer* HighScoreLayer::create(std::vector<Row> rows)
{
    return engine::createWithInit<HighScoreLayer>(std::move(rows));
}

bool HighScoreLayer::showOnRunningScene(std::vector<Row> rows)
{
    engine::Node* screen = screenkit::runningScreen();
    HighScoreLayer* layer = screen ? create(std::move(rows)) : nullptr;
    if (!layer) {
        return false;
    }
    screen->addChild(layer, kZOrder);
    return true;
}

bool HighScoreLayer::init(std::vector<Row> rows)
{
    if (!initDialog({.size = kPanelSize, .title = kTitle, .titleSize = 40, .titleDrop = 45, .shade = 170})) {
        return false;
    }
    _rows = std::move(rows);

    addTable(_visibleCenter + engine::Vec2{-kPanelSize.width / 2, kPanelSize.height / 2 - 100});
    addDailyScores(_visibleCenter + engine::Vec2{0, -kPanelSize.height / 2 + 100});

    _back = screenkit::textButton("Back", [this](engine::Ref* sender) { menuBackCallback(sender); });
    engine::Menu* menu = engine::Menu::create(_back);
    menu->setPosition(_visibleCenter + engine::Vec2{0, -kPanelSize.height / 2 + 45});
    addChild(menu, screenkit::kDialogContentZOrder);

    _focus->setItems({_back});
    _focus->focus(_back);
    return true;
}

void HighScoreLayer::addTable(const engine::Vec2& topLeft)
{
    const auto addLine = [&](int index, const std::string(&cells)[4], const char* font) {
        std::string shown;
        for (std::size_t column = 0; column < 4; ++column) {
            engine::Label* cell = screenkit::dialogLabel(cells[column], kFontSize, font);
            // Anchoring at the left middle makes the column values left edges, whatever the length
            // of the text.
            cell->setAnchorPoint({0.0f, 0.5f});
            cell->setPosition(topLeft + engine::Vec2{kColumns[column], -kRowHeight * static_cast<float>(index)});
            addChild(cell, screenkit::kDialogContentZOrder);
            shown += (column ? " " : "") + cells[column];
        }
        _shownLines.push_back(shown);
    };
    // With no rows the header is left out too, and the message is the only shown line.
    if (_rows.empty()) {
        engine::Label* empty = screenkit::dialogLabel(kEmptyText, kFontSize, screenkit::kDialogTextFont);
        empty->setPosition(_visibleCenter + engine::Vec2{0, 40});
        addChild(empty, screenkit::kDialogContentZOrder);
        _shownLines.emplace_back(kEmptyText);
        return;
    }
    addLine(0, {"#", "Level", "Score", "Date"}, screenkit::kDialogFont);
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const Row& row = _rows[i];
        // The rank is just the position plus one, so equal scores still get different ranks. Index
        // 0 belongs to the header.
        addLine(static_cast<int>(i) + 1,
                {std::to_string(i + 1), row.level > 0 ? std::to_string(row.level) : "-", std::to_string(row.score),
                 row.date},
                screenkit::kDialogTextFont);
    }
}

void HighScoreLayer::addDailyScores(const engine::Vec2& centre)
{
    const std::vector<std::pair<std::string, int>> days = daily::bestScores();
    if (days.empty()) {
        return;
    }
    std::string text = "Daily best:";
    for (std::size_t i = 0; i < days.size() && i < daily::kDaysShown; ++i) {
        text += (i ? ",  " : "  ") + days[i].first + " " + std::to_string(days[i].second);
    }
    engine::Label* line = screenkit::dialogLabel(text, kFontSize - 4, screenkit::kDialogTextFont);
    line->setPosition(centre);
    addChild(line, screenkit::kDialogContentZOrder);
    _shownLines.push_back(text);
}

void HighScoreLayer::menuBackCallback(engine::Ref*)
{
    screenkit::playClick();
    // Removal may destroy this layer, so it stays the last step and no member is touched after it.
    removeFromParentAndCleanup(true);
}
