/*
 * Registers sinks on the engine log and compares what they collect with what reaches stderr. A
 * sink takes either the line alone or the level and the line, and addLogSink() returns the id that
 * removeLogSink() needs. The sinks capture a local vector by reference, so they are removed before
 * the test returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

TEST(Log, SinksReceiveOneFormattedLinePerCallUntilRemoved)
{
    std::vector<std::string> lines;
    const int id = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
    // The trailing newline is stripped before the sink sees the text, and the empty message below
    // still counts as a line.
    engine::log("code=%d %s\n", 6, "back");
    engine::log("%s", "");
    engine::removeLogSink(id);
    engine::log("after removal");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "code=6 back");
    EXPECT_EQ(lines[1], "");
}

TEST(Log, LevelsReachTheSinksAndOnlyTheStderrThresholdFiltersTheTerminal)
{
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    const int id =
        engine::addLogSink([&](engine::LogLevel level, const std::string& line) { lines.emplace_back(level, line); });
    // The threshold outlives this test, so it is put back to INFO after the capture.
    engine::setStderrLevel(engine::LogLevel::WARNING);
    testing::internal::CaptureStderr();
    engine::log("roll-in %d", 1);
    engine::logWarning("cannot read %s", "a");
    engine::logError("cannot write %s", "b");
    const std::string terminal = testing::internal::GetCapturedStderr();
    engine::setStderrLevel(engine::LogLevel::INFO);
    engine::removeLogSink(id);

    EXPECT_EQ(terminal, "cannot read a\ncannot write b\n") << "the texts are unchanged, the info line stays off";
    ASSERT_EQ(lines.size(), 3u) << "sinks hear every level";
    EXPECT_EQ(lines[0], std::make_pair(engine::LogLevel::INFO, std::string("roll-in 1")));
    EXPECT_EQ(lines[1].first, engine::LogLevel::WARNING);
    EXPECT_EQ(lines[2].first, engine::LogLevel::ERROR);
}
