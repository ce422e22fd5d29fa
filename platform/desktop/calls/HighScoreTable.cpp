/*
 * Keeps a list of scores, highest first and at most `kCapacity` long, together with a text file
 * holding one line of score, date and level per entry. Loading restores the order and the limit
 * whatever the file holds; submitting inserts at the right place and rewrites the whole file.
 * Fields are split at white space, so a date must be a single word.
 */
#include "platform/desktop/calls/HighScoreTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "Data/ORVUtility.h"
#include "engine/base/Log.h"
#include "platform/desktop/calls/ReplaceFile.h"

namespace glintrail::desktop {

HighScoreTable::HighScoreTable(std::string path) : _path(std::move(path))
{
    load();
}

void HighScoreTable::load()
{
    std::ifstream file(_path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        Entry entry;
        if (!(fields >> entry.score >> entry.date)) {
            engine::logWarning("desktop: skipped a damaged line of %s", _path.c_str());
            continue;
        }
        // A line without a usable level is still a valid score; its level becomes 0.
        if (!(fields >> entry.level) || entry.level < 0) {
            entry.level = 0;
        }
        _entries.push_back(std::move(entry));
    }
    // Stable, so equal scores keep the order they have in the file.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    if (_entries.size() > kCapacity) {
        _entries.resize(kCapacity);
    }
}

int HighScoreTable::submit(int score, int level)
{
    return submit(score, orvgames::ORVUtility::getCurrentDate(), level);
}

int HighScoreTable::submit(int score, const std::string& date, int level)
{
    // Finds the first entry with a lower score, so a tie goes behind the older ones: submitting 70
    // to 90, 70, 50 gives index 2 and the returned place 3.
    auto place = std::upper_bound(_entries.begin(), _entries.end(), score,
                                  [](int value, const Entry& entry) { return value > entry.score; });
    auto rank = static_cast<std::size_t>(place - _entries.begin());
    // A full table with nothing lower leaves both the list and the file untouched.
    if (rank >= kCapacity) {
        return 0;
    }
    // The insertion may invalidate `place`, which is why the rank was taken before it.
    _entries.insert(place, Entry{score, date, level});
    if (_entries.size() > kCapacity) {
        _entries.pop_back();
    }
    // The place is returned even if the file can't be written, since the entry is already in the
    // list in memory.
    save();
    return static_cast<int>(rank) + 1;
}

bool HighScoreTable::save() const
{
    std::string text;
    for (const Entry& entry : _entries) {
        text += std::to_string(entry.score) + ' ' + entry.date + ' ' + std::to_string(entry.level) + '\n';
    }
    return replaceFile(_path, text);
}

std::string HighScoreTable::describe() const
{
    if (_entries.empty()) {
        return "no scores yet";
    }
    std::string text;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += std::to_string(i + 1) + ". " + std::to_string(_entries[i].score) + " (" + _entries[i].date + ")";
    }
    return text;
}

}  // namespace glintrail::desktop
