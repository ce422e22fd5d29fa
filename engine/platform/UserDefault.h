#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The key-value store: text values by key in one SQLite file (WAL, synchronous NORMAL).
//
// Typed setters store text and typed getters parse it; a value that does not parse reads as
// the default. Every set and delete joins one open transaction that flush() commits, so a
// value survives a killed process once the flush that follows it has returned. Closing the
// store (destroyInstance, process exit) commits too.
//
// Opening checks the whole file (SQLite's integrity check, indexes included). Damaged indexes are
// rebuilt from their table. A damaged file is moved aside (kept for the player), a fresh one is
// started, and every value that still reads in the damaged one is carried into it. A store that
// cannot be opened in its directory is kept in memory for the session. getOpenReport() says which
// happened, for the player to be told.
//
// A commit that fails (a full disk) loses nothing: every write since the last commit stays in
// memory, reads see it, and each later flush tries to write all of it at once; one log line says
// so, isWritePending() tells the player. The write-ahead log is kept small (checkpointed once it
// passes about a hundred kilobytes and by checkpoint(), and cut back to a size limit).
// Main thread only.
class UserDefault {
public:
    // What opening the store found.
    struct OpenReport {
        enum class Outcome {
            Opened,     // the file was sound, or new
            Repaired,   // its indexes were damaged and rebuilt; nothing was lost
            Recovered,  // it was damaged: a fresh store holds the `recoveredValues` that still read
            Unusable,   // it cannot be opened or written: nothing is saved this session
        };
        Outcome outcome = Outcome::Opened;
        std::string path;
        std::string reason;       // what was wrong, as SQLite or the system says it
        std::string damagedCopy;  // Recovered: where the damaged file is kept
        int recoveredValues = 0;
    };

    // Writes that belong together (the gold and what it bought): while any Transaction is alive,
    // flush() commits nothing, and the last one to end commits every write made meanwhile at
    // once, so a killed process keeps all of them or none. Nests; main thread only.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    static UserDefault& getInstance();
    // Commits and closes; the next getInstance() opens the store again.
    static void destroyInstance();
    // Commits the open store, if there is one; opens nothing (for background and exit).
    static void flushIfOpen();
    // Where the store lives, instead of "UserDefault.db" in the writable directory. Takes effect
    // at the next open: an open store is committed and closed.
    static void setStorePath(const std::string& path);
    // Called on the main thread after each flush that committed writes (a browser copies the
    // file to lasting storage then); empty for none.
    using CommitListener = std::function<void()>;
    static void setCommitListener(CommitListener listener);
    static std::string getStorePath();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    ~UserDefault();

    void setStringForKey(const char* key, const std::string& value);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");
    void setIntegerForKey(const char* key, int value);
    int getIntegerForKey(const char* key, int defaultValue = 0);
    void setBoolForKey(const char* key, bool value);
    bool getBoolForKey(const char* key, bool defaultValue = false);
    void setFloatForKey(const char* key, float value);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    void setDoubleForKey(const char* key, double value);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    void deleteValueForKey(const char* key);

    // Commits the writes since the last flush; false (and a log line) when that fails. Inside a
    // Transaction it only answers true: the commit waits for the transaction's end.
    bool flush();

    // Folds the write-ahead log into the file and cuts it back (after a level's result).
    void checkpoint();

    // False when the store fell back to memory.
    bool isPersistent() const { return _persistent; }
    const OpenReport& getOpenReport() const { return _report; }
    // Writes a failed commit left in memory, waiting for the disk.
    bool isWritePending() const { return _stalled; }

private:
    explicit UserDefault(const std::string& path);

    bool openFile(const std::string& path);
    // The open-time check; false with the reason when the file is damaged beyond its indexes.
    bool checkIntegrity(const std::string& path, std::string& reason);
    // Copies every value that still reads in the damaged file `aside` into the open store.
    int salvageFrom(const std::string& aside);
    // Patches a scratch copy so SQLite reads its table as far as it is whole.
    static bool makeReadable(const std::string& scratch);
    int copyRowsFrom(const std::string& scratch);
    void openInMemory();
    bool prepare();
    void close();
    bool beginIfNeeded();
    // Text stored under the key, or nothing.
    bool readValue(const char* key, std::string& value);
    // A write or a delete (no value) of the open transaction.
    void change(const char* key, const std::optional<std::string>& value);
    bool applyChange(const char* key, const std::optional<std::string>& value);
    // Puts every waiting write into a new transaction.
    bool resume();
    // After a failed commit: the transaction is gone, its writes wait in `_sinceCommit`.
    void stall(const char* what);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _inTransaction = false;
    bool _persistent = false;
    // Every write since the last commit, so a failed commit loses none of them.
    std::map<std::string, std::optional<std::string>> _sinceCommit;
    bool _stalled = false;
    // The open transaction lacks the writes of `_sinceCommit` (rolled back by a failure).
    bool _replayNeeded = false;
    OpenReport _report;
};

}  // namespace engine
