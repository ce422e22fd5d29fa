#include "screens/LevelRecords.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Data/ORVUserDefaultManager.h"
#include "Data/ORVUtility.h"

namespace {

constexpr const char* kStoredFlagKey = "levelstoreflag";

std::string recordKey(int level)
{
    return "level_" + std::to_string(level);
}

void storeFreshRecord(orvgames::ORVUserDefaultManager& settings, LevelRecord& entry, int level)
{
    entry = {level, 0, 0};
    settings.setStringForKey(recordKey(level).c_str(), std::to_string(level) + "-0-0");
}

}  // namespace

void loadLevelRecords(LevelRecordTable& table)
{
    orvgames::ORVUserDefaultManager& settings = *orvgames::ORVUserDefaultManager::getInstance();
    if (settings.getBoolForKey(kStoredFlagKey, false)) {
        for (int level = 1; level <= shape::kLevelCount; ++level) {
            // The appended '-' makes the last value a piece of its own before the final one.
            const std::string text = settings.getStringForKey(recordKey(level).c_str(), "") + "-";
            std::vector<std::string> pieces;
            orvgames::ORVUtility::split(text, "-", &pieces);
            pieces.pop_back();
            if (pieces.size() < 3) {
                return;
            }
            table[static_cast<std::size_t>(level - 1)] = {std::atoi(pieces[0].c_str()), std::atoi(pieces[1].c_str()),
                                                          std::atoi(pieces[2].c_str())};
        }
        return;
    }
    for (int level = 1; level <= shape::kLevelCount; ++level) {
        storeFreshRecord(settings, table[static_cast<std::size_t>(level - 1)], level);
    }
    storeFreshRecord(settings, table[0], 1);
    settings.setBoolForKey(kStoredFlagKey, true);
}
