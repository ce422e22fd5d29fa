#pragma once

#include <string>
#include <vector>

namespace glintrail::desktop {

// The desktop's leaderboard: the best scores submitted on this machine, kept in one text file
// ("<score> <date> <level>" a line, best first; files from before the level read as level 0)
// that is rewritten whole on every change.
class HighScoreTable {
public:
    static constexpr std::size_t kCapacity = 10;

    struct Entry {
        int score = 0;
        std::string date;  // "%d-%02d-%02d", local time
        int level = 0;     // the level the score was made on; 0 when not known
        bool operator==(const Entry&) const = default;
    };

    // Reads the table at `path`; a missing file is an empty table, unreadable lines are skipped.
    explicit HighScoreTable(std::string path);

    // Files the score with today's date. Returns its place from 1, or 0 when it did not make
    // the table. An equal score goes below the ones already there.
    int submit(int score, int level = 0);
    int submit(int score, const std::string& date, int level = 0);

    const std::vector<Entry>& entries() const { return _entries; }
    // "1. 5000 (2024-03-05), 2. ..." or "no scores yet".
    std::string describe() const;

private:
    void load();
    bool save() const;

    std::string _path;
    std::vector<Entry> _entries;
};

}  // namespace glintrail::desktop
