/*
 * Kills a process while it writes settings and checks that each key whose flush had returned is
 * still there. In each of four runs a forked child stores keys in order and sends every index
 * through a pipe after its flush; the parent counts the reports, kills the child at a random point
 * and drains the pipe. It then checks the database file with SQLite directly, and only afterwards
 * opens it through UserDefault to compare the values.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

#include "LogCapture.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDirectory.h"

namespace {

using engine::UserDefault;

// The kill points below are tied to this number: the last run draws from 7500 to 10100, so the
// child may also finish by itself.
constexpr int kKeyCount = 10000;

std::string keyOf(int i)
{
    return "key-" + std::to_string(i);
}
// Text and length depend on the index, so a value stored under the wrong key or cut short is
// noticed: 3 gives "value 23757" and three # signs.
std::string valueOf(int i)
{
    return "value " + std::to_string(i * 7919) + std::string(static_cast<std::size_t>(i % 50), '#');
}

// Child: writes and flushes every key, reporting each index on `out` once its flush returned.
[[noreturn]] void writeAndReport(const std::string& path, int out)
{
    UserDefault::setStorePath(path);
    UserDefault& store = UserDefault::getInstance();
    for (int i = 0; i < kKeyCount; ++i) {
        store.setStringForKey(keyOf(i).c_str(), valueOf(i));
        // The report must follow the flush, as the parent takes it as proof that the key is
        // stored. An int is small enough for a pipe write to be atomic, so a kill never leaves
        // half an index.
        if (!store.flush() || write(out, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
            // _exit skips the exit handlers and stream buffers that the fork copied from the test
            // process.
            _exit(2);
        }
    }
    _exit(0);
}

std::string integrityOf(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string answer = "cannot open";
    // Without the create flag a missing file fails to open instead of passing as a new, empty
    // database. Write access lets SQLite recover what the killed process left unfinished.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            // Copied into the string now, because SQLite frees the text when the statement is
            // finalized.
            answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

TEST(UserDefaultDurability, EveryFlushedKeySurvivesASigkill)
{
    const unsigned seed = std::random_device{}();
    // Printed with a failure, since the kill points of all four runs follow from the seed.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    UserDefault::destroyInstance();  // the child must not inherit an open connection

    for (int run = 0; run < 4; ++run) {
        TempDirectory temp;
        const std::string path = temp / "UserDefault.db";
        // Spread the kill points over the whole run, from the first keys to past the end.
        const int killAfter = std::uniform_int_distribution<int>(run * 2500, run * 2500 + 2600)(random);
        const int spinMicros = std::uniform_int_distribution<int>(0, 300)(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", kill after " + std::to_string(killAfter) + " flushes + " +
                     std::to_string(spinMicros) + " us");

        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeAndReport(path, pipeEnds[1]);
        }
        // While the parent held a write end open, read would never report the end of the pipe, and
        // the loops below would hang once the child was gone.
        close(pipeEnds[1]);

        int lastFlushed = -1;
        int index = 0;
        // Indexes start at 0, so lastFlushed + 1 is the number of reports seen. The loop also ends
        // when the child finishes before killAfter is reached.
        while (lastFlushed + 1 < killAfter && read(pipeEnds[0], &index, sizeof index) == sizeof index) {
            lastFlushed = index;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(spinMicros);
        // A busy wait, since a sleep of a few microseconds could overrun by far more; it shifts
        // the kill to varying moments within a write.
        while (std::chrono::steady_clock::now() < until) {}
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Either the kill hit, or the child had already written everything. Exit code 2 means a
        // flush or report failed and fails the test.
        EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        // Reports still in the pipe were also sent after their flush returned.
        while (read(pipeEnds[0], &index, sizeof index) == sizeof index) {
            lastFlushed = index;
        }
        close(pipeEnds[0]);

        EXPECT_EQ(integrityOf(path), "ok");  // as the killed process left it
        LogCapture log;
        UserDefault::setStorePath(path);
        UserDefault& store = UserDefault::getInstance();
        // gtest evaluates the message only on failure, so front is not called on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        EXPECT_TRUE(store.isPersistent());
        int missing = 0;
        int wrong = 0;
        for (int i = 0; i < kKeyCount; ++i) {
            const std::string value = store.getStringForKey(keyOf(i).c_str(), "<absent>");
            // Keys after lastFlushed may be absent, or present if the kill fell between flush and
            // report. When present they must still hold the right value, which the second branch
            // checks.
            if (i <= lastFlushed && value == "<absent>") {
                ++missing;
            } else if (value != "<absent>" && value != valueOf(i)) {
                ++wrong;
            }
        }
        EXPECT_EQ(missing, 0) << "of " << lastFlushed + 1 << " flushed keys";
        EXPECT_EQ(wrong, 0);
        UserDefault::setStorePath("");
    }
}

}  // namespace
