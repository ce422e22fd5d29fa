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
// Small pages for a new store: each flush writes a page or two of its few hundred short values.
constexpr const char* kPageSizePragma = "PRAGMA page_size=1024";
// The log is folded into the file once it holds this many pages (about 128 KB), rarely enough
// that a flush stays quick, and cut back to the size limit after each checkpoint.
constexpr const char* kAutoCheckpointPragma = "PRAGMA wal_autocheckpoint=128";
constexpr const char* kJournalSizeLimitPragma = "PRAGMA journal_size_limit=32768";
// Rows salvaged from a damaged file are read in rowid order; past a page that cannot be read the
// reading starts again this much further on, then twice as far, and so on.
constexpr int kSalvageJumps = 40;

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

// SQLite's report of a damaged file, one line of it per problem, as one short line.
std::string asOneLine(std::string text)
{
    constexpr std::size_t kMaxLength = 240;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, "; ");
    }
    return text.size() > kMaxLength ? text.substr(0, kMaxLength) + "..." : text;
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
    if (_db && _replayNeeded && !_sinceCommit.empty()) {
        resume();
    }
    if (_inTransaction && _db) {
        sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    close();
}

bool UserDefault::openFile(const std::string& path)
{
    std::string reason;
    _report = OpenReport{};
    _report.path = path;
    const auto attempt = [&]() {
        const fs::path parent = fs::path(path).parent_path();
        std::error_code error;
        if (!parent.empty() && !fs::is_directory(parent, error) && !fs::create_directories(parent, error)) {
            reason = "cannot create its directory: " + error.message();
            return OpenFailure::Unusable;
        }
        int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                                 nullptr);
        if (rc == SQLITE_OK && sqlite3_db_readonly(_db, "main") == 1) {
            rc = SQLITE_READONLY;
        }
        std::string answer;
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(_db, kBusyTimeoutMs);
            // Before the journal mode: the page size of a new file is fixed by its first write.
            rc = sqlite3_exec(_db, kPageSizePragma, nullptr, nullptr, nullptr);
        }
        if (rc == SQLITE_OK) {
            rc = querySingleText(_db, kJournalPragma, answer);
            if (rc == SQLITE_OK && answer != kJournalMode) {
                rc = SQLITE_CANTOPEN;
            }
        }
        for (const char* pragma : {"PRAGMA synchronous=NORMAL", kAutoCheckpointPragma, kJournalSizeLimitPragma}) {
            if (rc == SQLITE_OK) {
                rc = querySingleText(_db, pragma, answer);
            }
        }
        if (rc == SQLITE_OK && !checkIntegrity(path, reason)) {
            rc = SQLITE_CORRUPT;
        }
        if (rc == SQLITE_OK) {
            rc = prepare() ? SQLITE_OK : sqlite3_extended_errcode(_db);
        }
        // A store that opens but cannot take a write is no better than none.
        if (rc == SQLITE_OK) {
            rc = sqlite3_exec(_db, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK && reason.empty()) {
            reason = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            if (reason == "not an error") {
                reason = sqlite3_errstr(rc);
            }
        }
        return classify(rc);
    };

    OpenFailure failure = attempt();
    if (failure == OpenFailure::Damaged) {
        close();
        const std::string aside = asideName(path);
        std::error_code error;
        fs::rename(path, aside, error);
        if (!error) {
            std::error_code walError;
            if (fs::exists(path + "-wal", walError)) {
                fs::rename(path + "-wal", aside + "-wal", walError);
            }
            fs::remove(path + "-shm", walError);
            const std::string damage = reason;
            reason.clear();
            failure = attempt();
            if (failure == OpenFailure::None) {
                _report.outcome = OpenReport::Outcome::Recovered;
                _report.reason = damage;
                _report.damagedCopy = aside;
                _report.recoveredValues = salvageFrom(aside);
                log("UserDefault: the store \"%s\" is damaged (%s); moved it to \"%s\", started a fresh one and "
                    "carried %d values that still read into it",
                    path.c_str(), damage.c_str(), aside.c_str(), _report.recoveredValues);
            }
        } else {
            reason += "; cannot move it aside: " + error.message();
            failure = OpenFailure::Unusable;
        }
    }
    if (failure != OpenFailure::None) {
        close();
        _report.outcome = OpenReport::Outcome::Unusable;
        _report.reason = reason;
        logError("UserDefault: cannot open the store \"%s\" (%s); settings are kept in memory for this session",
                 path.c_str(), reason.c_str());
        return false;
    }
    return true;
}

bool UserDefault::checkIntegrity(const std::string& path, std::string& reason)
{
    // The full check compares every index with its table: the quick check does not, and a
    // damaged key index hides rows from every look-up by key.
    std::string answer;
    int rc = querySingleText(_db, "PRAGMA integrity_check", answer);
    if (rc == SQLITE_OK && answer == "ok") {
        return true;
    }
    const std::string found = asOneLine(rc == SQLITE_OK ? answer : sqlite3_errmsg(_db));
    // Indexes are made again from their table; the table itself must be whole.
    if (rc == SQLITE_OK && sqlite3_exec(_db, "REINDEX", nullptr, nullptr, nullptr) == SQLITE_OK &&
        querySingleText(_db, "PRAGMA integrity_check", answer) == SQLITE_OK && answer == "ok") {
        _report.outcome = OpenReport::Outcome::Repaired;
        _report.reason = found;
        log("UserDefault: the store \"%s\" had damaged indexes (%s); rebuilt them from its values", path.c_str(),
            found.c_str());
        return true;
    }
    reason = found;
    return false;
}

int UserDefault::salvageFrom(const std::string& aside)
{
    // A scratch copy is made readable as far as it goes, so the damaged copy stays as it was found.
    const std::string scratch = aside + ".salvage";
    std::error_code error;
    fs::copy_file(aside, scratch, fs::copy_options::overwrite_existing, error);
    if (!error && fs::exists(aside + "-wal", error)) {
        fs::copy_file(aside + "-wal", scratch + "-wal", fs::copy_options::overwrite_existing, error);
    }
    int recovered = 0;
    if (!error && makeReadable(scratch)) {
        recovered = copyRowsFrom(scratch);
    }
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        fs::remove(scratch + suffix, error);
    }
    return recovered;
}

bool UserDefault::makeReadable(const std::string& scratch)
{
    // A file cut short still promises its old length in its header, and SQLite refuses a schema
    // whose pages lie past the end: the header is made to promise what is there.
    {
        engine::Data bytes = FileUtils::getInstance().getDataFromFile(scratch);
        if (bytes.getSize() >= 100) {
            std::uint8_t* header = bytes.getBytes();
            std::uint32_t pageSize = (std::uint32_t{header[16]} << 8) | header[17];
            pageSize = pageSize == 1 ? 65536 : pageSize;
            const auto pages = pageSize >= 512 ? static_cast<std::uint32_t>(bytes.getSize() / pageSize) : 0;
            const std::uint32_t promised = (std::uint32_t{header[28]} << 24) | (std::uint32_t{header[29]} << 16) |
                                           (std::uint32_t{header[30]} << 8) | header[31];
            if (pages > 0 && promised > pages) {
                for (int i = 0; i < 4; ++i) {
                    header[28 + i] = static_cast<std::uint8_t>(pages >> (24 - 8 * i));
                }
                FileUtils::getInstance().writeDataToFile(bytes, scratch);
            }
        }
    }
    // Only the table is read, so its index and any damage to its definition are left behind:
    // the schema is written anew as the store makes it.
    sqlite3* db = nullptr;
    const bool made =
        sqlite3_open_v2(scratch.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) == SQLITE_OK &&
        sqlite3_exec(db,
                     "PRAGMA writable_schema=ON;"
                     "DELETE FROM sqlite_master WHERE type != 'table';"
                     "UPDATE sqlite_master SET name = 'data', tbl_name = 'data', "
                     "sql = 'CREATE TABLE data(key TEXT, value TEXT)' WHERE type = 'table';"
                     "PRAGMA writable_schema=OFF;",
                     nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return made;
}

int UserDefault::copyRowsFrom(const std::string& scratch)
{
    sqlite3* damaged = nullptr;
    sqlite3_stmt* rows = nullptr;
    int recovered = 0;
    if (sqlite3_open_v2(scratch.c_str(), &damaged, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(damaged, "SELECT rowid, key, value FROM data WHERE rowid >= ?1 ORDER BY rowid", -1, &rows,
                           nullptr) == SQLITE_OK &&
        sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_int64 from = std::numeric_limits<sqlite3_int64>::min();
        sqlite3_int64 jump = 1;
        for (int jumps = 0; jumps < kSalvageJumps;) {
            sqlite3_bind_int64(rows, 1, from);
            int rc = SQLITE_ROW;
            bool progressed = false;
            while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
                const sqlite3_int64 rowid = sqlite3_column_int64(rows, 0);
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                const auto* value = static_cast<const char*>(sqlite3_column_blob(rows, 2));
                if (key && sqlite3_column_type(rows, 2) != SQLITE_NULL) {
                    sqlite3_bind_text(_upsert, 1, key, -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(_upsert, 2, value ? value : "", sqlite3_column_bytes(rows, 2), SQLITE_TRANSIENT);
                    recovered += sqlite3_step(_upsert) == SQLITE_DONE ? 1 : 0;
                    sqlite3_reset(_upsert);
                }
                from = rowid + 1;
                progressed = true;
            }
            sqlite3_reset(rows);
            if (rc == SQLITE_DONE) {
                break;
            }
            if (from == std::numeric_limits<sqlite3_int64>::min()) {
                from = 1;  // the damage lies before the first row: start past it
            }
            jump = progressed ? 1 : jump * 2;
            from += jump;
            ++jumps;
        }
        sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(rows);
    sqlite3_close(damaged);
    return recovered;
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
    return sqlite3_exec(_db, "CREATE TABLE IF NOT EXISTS data(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                        nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(_db, "SELECT value FROM data WHERE key = ?1", -1, &_select, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(
               _db, "INSERT INTO data(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
               -1, &_upsert, nullptr) == SQLITE_OK &&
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
        if (sqlite3_exec(_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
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
    if (_stalled) {
        // The database lost these with the failed commit.
        if (const auto pending = _sinceCommit.find(key); pending != _sinceCommit.end()) {
            if (pending->second) {
                value = *pending->second;
            }
            return pending->second.has_value();
        }
    }
    sqlite3_bind_text(_select, 1, key, -1, SQLITE_STATIC);
    const int rc = sqlite3_step(_select);
    const bool found = rc == SQLITE_ROW;
    if (found) {
        const auto* text = static_cast<const char*>(sqlite3_column_blob(_select, 0));
        value.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(_select, 0)));
    } else if (rc != SQLITE_DONE) {
        logWarning("UserDefault: cannot read \"%s\": %s", key, sqlite3_errmsg(_db));
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return found;
}

void UserDefault::change(const char* key, const std::optional<std::string>& value)
{
    assert(key && "UserDefault keys are never null");
    if (!key) {
        return;
    }
    _sinceCommit[key] = value;
    if (_replayNeeded ? !resume() : !beginIfNeeded() || !applyChange(key, value)) {
        stall(value ? "cannot store a setting" : "cannot delete a setting");
    }
}

bool UserDefault::resume()
{
    if (!beginIfNeeded()) {
        return false;
    }
    for (const auto& [key, value] : _sinceCommit) {
        if (!applyChange(key.c_str(), value)) {
            return false;
        }
    }
    _replayNeeded = false;
    return true;
}

bool UserDefault::applyChange(const char* key, const std::optional<std::string>& value)
{
    sqlite3_stmt* statement = value ? _upsert : _delete;
    sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC);
    if (value) {
        sqlite3_bind_text(statement, 2, value->data(), static_cast<int>(value->size()), SQLITE_STATIC);
    }
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

void UserDefault::stall(const char* what)
{
    const std::string reason = sqlite3_errmsg(_db);
    if (sqlite3_get_autocommit(_db) == 0) {
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    _inTransaction = false;
    _replayNeeded = true;
    if (!_stalled) {
        // One line for the whole spell: a level makes hundreds of writes.
        logError("UserDefault: %s (%s); %zu settings are kept in memory and saved once the disk takes them", what,
                 reason.c_str(), _sinceCommit.size());
    }
    _stalled = true;
}

void UserDefault::deleteValueForKey(const char* key)
{
    change(key, std::nullopt);
}

bool UserDefault::flush()
{
    if (openTransactions() > 0) {
        return true;
    }
    // Everything that waits goes into one more try.
    if (_replayNeeded && !_sinceCommit.empty() && !resume()) {
        stall("cannot save the settings");
        return false;
    }
    if (!_inTransaction) {
        return true;
    }
    if (sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        stall("cannot save the settings");
        return false;
    }
    _inTransaction = false;
    _sinceCommit.clear();
    if (_stalled) {
        _stalled = false;
        log("UserDefault: the settings kept in memory are saved");
    }
    notifyCommitted();
    return true;
}

void UserDefault::checkpoint()
{
    if (_persistent && flush()) {
        // Truncates the log to nothing when no other connection reads it; otherwise passive.
        sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

void UserDefault::setCommitListener(CommitListener listener)
{
    commitListener() = std::move(listener);
}

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    change(key, value);
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    std::string value;
    return readValue(key, value) ? value : defaultValue;
}

void UserDefault::setIntegerForKey(const char* key, int value)
{
    change(key, formatNumber(value));
}

int UserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    std::string text;
    return readValue(key, text) ? parseNumber(text, defaultValue) : defaultValue;
}

void UserDefault::setBoolForKey(const char* key, bool value)
{
    change(key, value ? "true" : "false");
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
    change(key, formatNumber(value));
}

float UserDefault::getFloatForKey(const char* key, float defaultValue)
{
    std::string text;
    return readValue(key, text) ? parseNumber(text, defaultValue) : defaultValue;
}

void UserDefault::setDoubleForKey(const char* key, double value)
{
    change(key, formatNumber(value));
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    std::string text;
    return readValue(key, text) ? parseNumber(text, defaultValue) : defaultValue;
}

}  // namespace engine
