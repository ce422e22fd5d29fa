/*
 * Keeps settings as text rows in a one-table SQLite database, opened by the first getInstance().
 * The constructor tries the file and falls back to memory; both ways end in prepare(), so reads
 * and writes work the same on either. Setters turn a value into text for writeValue(), whose first
 * write after a commit opens a transaction; getters use the same connection and so see writes not
 * yet committed. flush() commits and then tells the listener, unless a Transaction is alive.
 * Listener, path and transaction count are process-wide and outlive a closed store.
 */
#include "engine/platform/UserDefault.h"

#include <sqlite3.h>

#include <cassert>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <type_traits>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreFileName = "UserDefault.db";
#ifdef __EMSCRIPTEN__
// A page's files live in memory and are copied out whole after a commit: there is no shared
// memory for a write-ahead log, and no other process to share the file with.
constexpr const char* kJournalPragma = "PRAGMA journal_mode=DELETE";
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalPragma = "PRAGMA journal_mode=WAL";
constexpr const char* kJournalMode = "wal";
#endif
// Long enough to ride out another process of the game checkpointing the same file.
constexpr int kBusyTimeoutMs = 2000;

std::unique_ptr<UserDefault>& instanceSlot()
{
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

UserDefault::CommitListener& commitListener()
{
    static UserDefault::CommitListener listener;
    return listener;
}

void notifyCommitted()
{
    if (const UserDefault::CommitListener& listener = commitListener()) {
        listener();
    }
}

// Older C++ libraries (the browser build's) convert integers only.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
constexpr bool kFloatCharconv = false;
#else
constexpr bool kFloatCharconv = true;
#endif

// Number of Transaction objects alive, kept apart from the store so that one may be made before
// the store is opened.
int& openTransactions()
{
    static int count = 0;
    return count;
}

std::string& storePathSetting()
{
    static std::string path;
    return path;
}

// Why opening failed decides what happens next: a damaged file is moved aside, anything else
// leaves the file alone and keeps the store in memory.
enum class OpenFailure { None, Damaged, Unusable };

// SQLite's extended codes keep the primary code in the low byte: 267, a kind of SQLITE_CORRUPT,
// gives 267 & 0xff = 11, SQLITE_CORRUPT itself. Unmasked, it would count as Unusable and the file
// would not be moved aside.
OpenFailure classify(int code)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_OK || primary == SQLITE_ROW || primary == SQLITE_DONE) {
        return OpenFailure::None;
    }
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? OpenFailure::Damaged : OpenFailure::Unusable;
}

// Runs a statement that answers one text row (or none); `answer` gets the first column.
int querySingleText(sqlite3* db, const char* sql, std::string& answer)
{
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            answer = text ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// The first free name beside `path` for a damaged copy.
std::string asideName(const std::string& path)
{
    std::string candidate = path + ".corrupt";
    std::error_code error;
    // Tries ".corrupt", then ".corrupt.2", ".corrupt.3" and so on. The "-wal" name must be free
    // too, because openFile() moves the log along with the database and could overwrite that of an
    // older copy.
    for (int n = 2; fs::exists(candidate, error) || fs::exists(candidate + "-wal", error); ++n) {
        candidate = path + ".corrupt." + std::to_string(n);
    }
    return candidate;
}

// The number the text begins with; the default when it begins with none or it does not fit.
template <typename Number>
Number parseNumber(const std::string& text, Number defaultValue)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes neither leading blanks nor a plus sign, so both are skipped by hand.
    while (begin != end && (*begin == ' ' || *begin == '\t')) {
        ++begin;
    }
    if (begin != end && *begin == '+') {
        ++begin;
    }
    Number value{};
    if constexpr (std::is_floating_point_v<Number> && !kFloatCharconv) {
        // strtod would also take hexadecimal and leading blanks; the text must start a decimal.
        if (begin == end ||
            !(std::isdigit(static_cast<unsigned char>(*begin)) || *begin == '-' || *begin == '.' || *begin == 'i' ||
              *begin == 'n' || *begin == 'I' || *begin == 'N') ||
            (end - begin > 1 && (begin[1] == 'x' || begin[1] == 'X'))) {
            return defaultValue;
        }
        const std::string digits(begin, end);
        char* stop = nullptr;
        const double parsed = std::strtod(digits.c_str(), &stop);
        if (stop == digits.c_str()) {
            return defaultValue;
        }
        return static_cast<Number>(parsed);
    } else {
        // Text after the number is ignored and a value out of range fails: as an int, "42abc"
        // gives 42 and "3.7" gives 3, while "abc" and "3000000000" give the default.
        return std::from_chars(begin, end, value).ec == std::errc() ? value : defaultValue;
    }
}

// to_chars writes the shortest text that reads back as the same value, so 0.1f becomes "0.1"; the
// snprintf branch gives "0.100000001". Either fits easily in 64 characters, so the result's error
// code is not looked at.
template <typename Number>
std::string formatNumber(Number value)
{
    char buffer[64];
    if constexpr (std::is_floating_point_v<Number> && !kFloatCharconv) {
        // Enough digits to read back the same value.
        std::snprintf(buffer, sizeof buffer, "%.*g", std::numeric_limits<Number>::max_digits10,
                      static_cast<double>(value));
        return buffer;
    } else {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
}

}  // namespace

UserDefault::Transaction::Transaction()
{
    ++openTransactions();
}

UserDefault::Transaction::~Transaction()
{
    // The count must drop before the flush, since flush() commits nothing while it is above zero.
    // With no store open, nothing is opened just to commit.
    if (--openTransactions() == 0) {
        flushIfOpen();
    }
}

UserDefault& UserDefault::getInstance()
{
    std::unique_ptr<UserDefault>& slot = instanceSlot();
    if (!slot) {
        slot.reset(new UserDefault(getStorePath()));
    }
    return *slot;
}

void UserDefault::destroyInstance()
{
    std::unique_ptr<UserDefault>& slot = instanceSlot();
    if (slot) {
        // Flushing first lets the listener hear of the commit; the destructor commits whatever is
        // still pending, but silently.
        slot->flush();
        slot.reset();
    }
}

void UserDefault::flushIfOpen()
{
    if (std::unique_ptr<UserDefault>& slot = instanceSlot()) {
        slot->flush();
    }
}

void UserDefault::setStorePath(const std::string& path)
{
    // Must come before the change: pending writes belong to the old file, and an instance left
    // open would go on using it.
    destroyInstance();
    storePathSetting() = path;
}

std::string UserDefault::getStorePath()
{
    const std::string& path = storePathSetting();
    return path.empty() ? FileUtils::getInstance().getWritablePath() + kStoreFileName : path;
}

UserDefault::UserDefault(const std::string& path)
{
    if (openFile(path)) {
        _persistent = true;
    } else {
        openInMemory();
    }
}

UserDefault::~UserDefault()
{
    // May run at process exit, after the log is gone: commit quietly.
    if (_inTransaction && _db) {
        // SQLite rolls an open transaction back when its connection closes, so this has to precede
        // close(). flush() would also log, call the listener and hold back for a live Transaction.
        sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    close();
}

bool UserDefault::openFile(const std::string& path)
{
    std::string reason;
    OpenFailure failure = OpenFailure::None;
    const auto attempt = [&]() {
        const fs::path parent = fs::path(path).parent_path();
        std::error_code error;
        if (!parent.empty() && !fs::is_directory(parent, error) && !fs::create_directories(parent, error)) {
            reason = "cannot create its directory: " + error.message();
            return OpenFailure::Unusable;
        }
        int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
        // SQLite may open a write-protected file read-only and still report success; treating that
        // as an error sends the store to memory instead of letting every write fail.
        if (rc == SQLITE_OK && sqlite3_db_readonly(_db, "main") == 1) {
            rc = SQLITE_READONLY;
        }
        std::string answer;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(_db, kBusyTimeoutMs);
            rc = querySingleText(_db, kJournalPragma, answer);
            if (rc == SQLITE_OK && answer != kJournalMode) {
                rc = SQLITE_CANTOPEN;
            }
        }
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(_db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            rc = querySingleText(_db, "PRAGMA quick_check", answer);
            if (rc == SQLITE_OK && answer != "ok") {
                rc = SQLITE_CORRUPT;
            }
        }
        if (rc == SQLITE_OK) {
            rc = prepare() ? SQLITE_OK : sqlite3_extended_errcode(_db);
        }
        if (rc != SQLITE_OK) {
            reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            // An `rc` set by hand above leaves SQLite's own error state untouched, and its message
            // is then "not an error"; the text for `rc` itself says more.
            if (reason == "not an error") {
                reason = sqlite3_errstr(rc);
            }
        }
        return classify(rc);
    };

    failure = attempt();
    if (failure == OpenFailure::Damaged) {
        close();
        const std::string aside = asideName(path);
        std::error_code error;
        fs::rename(path, aside, error);
        if (!error) {
            std::error_code walError;
            // The log goes with the database it belongs to; left behind, it could be taken for the
            // new file's log. The "-shm" file is only an index that SQLite rebuilds, so it is
            // deleted.
            if (fs::exists(path + "-wal", walError)) {
                fs::rename(path + "-wal", aside + "-wal", walError);
            }
            fs::remove(path + "-shm", walError);
            log("UserDefault: the store \"%s\" is damaged (%s); moved it to \"%s\" and started a fresh one",
                path.c_str(), reason.c_str(), aside.c_str());
            failure = attempt();
        } else {
            reason += "; cannot move it aside: " + error.message();
            failure = OpenFailure::Unusable;
        }
    }
    if (failure != OpenFailure::None) {
        // sqlite3_open_v2() normally hands out a handle even when it fails, and prepare() may have
        // stopped halfway. Both are released here, before openInMemory() fills the same members.
        close();
        logError("UserDefault: cannot open the store \"%s\" (%s); settings are kept in memory for this session",
                 path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

void UserDefault::openInMemory()
{
    const int rc = sqlite3_open(":memory:", &_db);
    const bool ready = rc == SQLITE_OK && prepare();
    assert(ready && "an in-memory SQLite database always opens");
    (void)ready;
}

bool UserDefault::prepare()
{
    // The table comes first, since a statement naming a missing table does not compile. The chain
    // stops at the first failure, leaving its error code for openFile() to read.
    return sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                        nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "SELECT value FROM data WHERE key = ?1", -1, &_select, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO data(key, value) VALUES(?1, ?2)", -1, &_upsert, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(_db, "DELETE FROM data WHERE key = ?1", -1, &_delete, nullptr) == SQLITE_OK;
}

void UserDefault::close()
{
    // sqlite3_close() refuses while a statement is alive, so these go first. Finalizing null does
    // nothing, so a half-opened store can be closed too.
    for (sqlite3_stmt** statement : {&_select, &_upsert, &_delete}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db) {
        sqlite3_close(_db);
        _db = nullptr;
    }
    _inTransaction = false;
}

bool UserDefault::beginIfNeeded()
{
    if (!_inTransaction) {
        // A plain BEGIN takes no write lock yet: another process holding it shows up in the first
        // insert or delete, after the busy timeout.
        if (sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            logError("UserDefault: cannot start a write: %s", sqlite3_errmsg(_db));
            return false;
        }
        _inTransaction = true;
    }
    return true;
}

bool UserDefault::readValue(const char* key, std::string& value)
{
    assert(key && "UserDefault keys are never null");
    if (!key) {
        return false;
    }
    // SQLITE_STATIC makes SQLite keep the pointer without copying, so `key` must stay valid until
    // the bindings are cleared below.
    sqlite3_bind_text(_select, 1, key, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(_select);
    const bool found = rc == SQLITE_ROW;
    if (found) {
        // Read as bytes with a length, so text holding zero bytes comes back whole. The pointer is
        // fetched before the size, and an empty value may give null.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(_select, 0));
        value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(_select, 0)));
    } else if (rc != SQLITE_DONE) {
        logWarning("UserDefault: cannot read \"%s\": %s", key, sqlite3_errmsg(_db));
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return found;
}

void UserDefault::writeValue(const char* key, const std::string& value)
{
    assert(key && "UserDefault keys are never null");
    if (!key || !beginIfNeeded()) {
        return;
    }
    sqlite3_bind_text(_upsert, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
    if (sqlite3_step(_upsert) != SQLITE_DONE) {
        logError("UserDefault: cannot store \"%s\": %s", key, sqlite3_errmsg(_db));
        // Some errors, such as a full disk, can make SQLite roll the whole transaction back.
        // Autocommit is 0 while one is open, so the flag follows the real state and the next write
        // issues a new BEGIN if needed.
        _inTransaction = sqlite3_get_autocommit(_db) == 0;
    }
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
}

void UserDefault::deleteValueForKey(const char* key)
{
    assert(key && "UserDefault keys are never null");
    if (!key || !beginIfNeeded()) {
        return;
    }
    sqlite3_bind_text(_delete, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(_delete) != SQLITE_DONE) {
        logError("UserDefault: cannot delete \"%s\": %s", key, sqlite3_errmsg(_db));
        _inTransaction = sqlite3_get_autocommit(_db) == 0;
    }
    sqlite3_reset(_delete);
    sqlite3_clear_bindings(_delete);
}

bool UserDefault::flush()
{
    if (!_inTransaction || openTransactions() > 0) {
        return true;
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        logError("UserDefault: cannot save the settings: %s", sqlite3_errmsg(_db));
        // After a failure such as a busy file the transaction can stay open; its writes are then
        // kept and the next flush() tries again.
        _inTransaction = sqlite3_get_autocommit(_db) == 0;
        return false;
    }
    // Cleared before the listener runs: a write made inside it then starts a new transaction, and
    // a flush() there without writes returns at once.
    _inTransaction = false;
    notifyCommitted();
    return true;
}

void UserDefault::setCommitListener(CommitListener listener)
{
    commitListener() = std::move(listener);
}

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    writeValue(key, value);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    std::string value;
    return readValue(key, value) ? value : defaultValue;
}

void UserDefault::setIntegerForKey(const char* key, int value)
{
    writeValue(key, formatNumber(value));
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    std::string text;
    return readValue(key, text) ? parseNumber(text, defaultValue) : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value)
{
    writeValue(key, value ? "true" : "false");
}

// Also takes "1" and "0", so a value stored with setIntegerForKey() works here. The match is
// exact: "True" or "2" gives the default.
bool UserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    std::string text;
    if (!readValue(key, text)) {
        return defaultValue;
    }
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return defaultValue;
}

void UserDefault::setFloatForKey(const char* key, float value)
{
    writeValue(key, formatNumber(value));
}

float UserDefault::getFloatForKey(const char* key, float defaultValue)
{
    std::string text;
    return readValue(key, text) ? parseNumber(text, defaultValue) : defaultValue;
}

void UserDefault::setDoubleForKey(const char* key, double value)
{
    writeValue(key, formatNumber(value));
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    std::string text;
    return readValue(key, text) ? parseNumber(text, defaultValue) : defaultValue;
}

}  // namespace engine
