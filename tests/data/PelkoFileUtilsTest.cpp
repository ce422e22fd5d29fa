/*
 * Checks saving and reading text files by name in the writable directory. The fixture points the
 * shared FileUtils at a temporary directory for each test, so names resolve there and no real user
 * file is touched. Results are checked both by the returned text and by the lines logged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../engine/platform/LogCapture.h"
#include "Data/PelkoFileUtils.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

namespace {

using ::testing::ElementsAre;

class PelkoFileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old path must be read before it is replaced, because FileUtils is shared with other
        // tests in the process.
        previous = files.getWritablePath();
        files.setWritablePath(temp.path());
    }
    void TearDown() override { files.setWritablePath(previous); }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    TempDirectory temp;
    std::string previous;
};

TEST_F(PelkoFileUtilsTest, SavesAndReadsWholeTextFilesInTheWritableDirectory)
{
    LogCapture log;
    PelkoFileUtils::saveFile("first version, longer", "notes.txt");
    // The second text is shorter than the first, so leftovers of the old content would show in the
    // read below.
    PelkoFileUtils::saveFile("second", "notes.txt");  // truncates
    EXPECT_EQ(PelkoFileUtils::getFileByName("notes.txt"), "second");
    const std::string path = temp / "notes.txt";
    EXPECT_THAT(log.lines(),
                ElementsAre("wanna save file path = " + path, "wanna save file path = " + path, "path = " + path,
                            "count the file content len = 6", "has read Length = 6", "has read content = second"));
}

TEST_F(PelkoFileUtilsTest, FileErrorsAreLoggedAndGiveEmptyText)
{
    LogCapture log;
    EXPECT_EQ(PelkoFileUtils::getFileByName("missing.txt"), "");
    PelkoFileUtils::saveFile("x", "no-such-dir/file.txt");
    EXPECT_EQ(log.countContaining("open file error."), 1);
    EXPECT_EQ(log.countContaining("save file error."), 1);
    // The failed save creates neither the file nor the missing directory.
    EXPECT_FALSE(files.isFileExist(temp / "no-such-dir/file.txt"));
}

}  // namespace
