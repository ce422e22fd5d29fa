#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

TEST(Log, SinksReceiveOneFormattedLinePerCallUntilRemoved)
{
    std::vector<std::string> lines;
    const int id = engine::addLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::log("code=%d %s\n", 6, "back");
    engine::log("%s", "");
    engine::removeLogSink(id);
    engine::log("after removal");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "code=6 back");
    EXPECT_EQ(lines[1], "");
}
