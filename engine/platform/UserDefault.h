#pragma once

#include <functional>
#include <memory>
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
// A store that cannot be opened in its directory is kept in memory for the session; a
// damaged file is moved aside (kept for the player) and a fresh one started. Both are logged.
// Main thread only.
class UserDefault {
public:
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

    // False when the store fell back to memory.
    bool isPersistent() const { return _persistent; }

private:
    explicit UserDefault(const std::string& path);

    bool openFile(const std::string& path);
    void openInMemory();
    bool prepare();
    void close();
    bool beginIfNeeded();
    // Text stored under the key, or nothing.
    bool readValue(const char* key, std::string& value);
    void writeValue(const char* key, const std::string& value);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    bool _inTransaction = false;
    bool _persistent = false;
};

}  // namespace engine
