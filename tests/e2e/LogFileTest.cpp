/*
 * Checks the log file on a real directory: how old runs are shifted and dropped, what a line looks
 * like, where the size bound stops it, and what happens to links. An open LogFile receives what
 * engine::log and its two louder forms write, until it goes out of scope. Each test therefore
 * opens one, logs, and reads the text back from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/desktop/LogFile.h"
#include "support/TempDirectory.h"

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

using desktopgame::LogFile;

TEST(LogFileTest, EachRunGetsAFreshFileAndTheLastFiveAreKept)
{
    TempDirectory directory;
    const std::string base = directory.path() + "/";
    for (int run = 1; run <= 7; ++run) {
        // The object ends with each round, which closes the run. After seven rounds the plain name
        // holds run 7, .1 holds run 6 and .4 holds run 3; runs 1 and 2 are gone.
        LogFile file;
        ASSERT_TRUE(file.open(base));
        engine::log("run %d", run);
    }
    const std::string path = base + LogFile::kFileName;
    EXPECT_NE(readFile(path).find(" run 7\n"), std::string::npos);
    EXPECT_NE(readFile(path + ".1").find(" run 6\n"), std::string::npos);
    EXPECT_NE(readFile(path + ".4").find(" run 3\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(path + ".5")) << "older runs are dropped";
    engine::log("after the run");
    EXPECT_EQ(readFile(path).find("after the run"), std::string::npos) << "a closed file hears nothing";
}

TEST(LogFileTest, EveryLevelGoesInWithItsTagAndTheFileStopsAtItsBound)
{
    TempDirectory directory;
    LogFile file;
    ASSERT_TRUE(file.open(directory.path() + "/", 600));
    engine::log("an info line");
    engine::logWarning("a warning line");
    engine::logError("an error line");
    // The fillers alone come to 990 bytes with their line ends, well past the bound of 600.
    for (int i = 0; i < 100; ++i) {
        engine::log("filler %d", i);
    }
    const std::string text = readFile(file.path());
    EXPECT_NE(text.find(" an info line\n"), std::string::npos);
    EXPECT_NE(text.find(" WARNING a warning line\n"), std::string::npos);
    EXPECT_NE(text.find(" ERROR an error line\n"), std::string::npos);
    EXPECT_LE(text.size(), 600u + 80u) << "bounded, with one closing line";
    EXPECT_NE(text.find("log file full"), std::string::npos);
}

TEST(LogFileTest, ALinkInPlaceOfTheFileIsNotFollowed)
{
    TempDirectory directory;
    TempDirectory elsewhere;
    const std::string target = elsewhere.path() + "/victim";
    std::ofstream(target) << "keep me";
    // Links stand at both ends of the shift: the oldest name, which is dropped, and the name the
    // new run writes to.
    std::filesystem::create_symlink(target, directory.path() + "/" + LogFile::kFileName + ".4");
    std::filesystem::create_symlink(target, directory.path() + "/" + LogFile::kFileName);
    {
        LogFile file;
        file.open(directory.path() + "/");
        engine::log("written");
    }
    EXPECT_EQ(readFile(target), "keep me");
}

}  // namespace
