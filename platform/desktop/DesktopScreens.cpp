#include "DesktopScreens.h"

#include <vector>

#include "GlintrailSettings.h"
#include "Promotion/ORVBridge.h"
#include "screens/HighScoreLayer.h"
#include "screens/NextLevelLayer.h"
#include "screens/ScreenKit.h"

namespace desktopgame {

void connectScreens(glintrail::desktop::DesktopCallsSettings& calls)
{
    calls.homePage = glintrail::settings::kHomePage;
    calls.moreGamesPage = glintrail::settings::kMoreGamesPage;
    calls.ownPackage = orvgames::ORVBridge::getPackageName();
    calls.showHighScores = [](const std::vector<glintrail::desktop::HighScoreTable::Entry>& entries) {
        std::vector<HighScoreLayer::Row> rows;
        for (const auto& entry : entries) {
            rows.push_back({entry.level, entry.score, entry.date});
        }
        HighScoreLayer::showOnRunningScene(std::move(rows));
    };
    calls.showNote = [](const std::string& text) { screenkit::showNote(text); };
    calls.scoredLevel = [] { return NextLevelLayer::lastScoredLevel(); };
}

}  // namespace desktopgame
