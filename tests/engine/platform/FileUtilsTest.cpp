/*
 * Checks file lookup, reading, writing and link handling of the shared FileUtils against real
 * files in a temporary directory. The fixture points the asset root into that directory before
 * each test and clears search paths and the decode hook again afterwards, since the singleton
 * carries its settings from one test to the next. Files are planted with put, which itself goes
 * through FileUtils, while the link test also uses the standard library to see the disk
 * independently.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "LogCapture.h"
#include "engine/platform/FileUtils.h"
#include "support/TempDirectory.h"

namespace {

using engine::Data;
using engine::FileUtils;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        files.setSearchPaths({});
        files.setAssetRoot(temp / "assets");
        files.setDecodeHook({});
        files.setPopupNotify(true);
        files.createDirectory(temp / "assets");
    }
    // Clearing the hook matters most: tests install hooks that capture their locals by reference,
    // and those are dead once the test body returns.
    void TearDown() override
    {
        files.setSearchPaths({});
        files.setAssetRoot("");
        files.setDecodeHook({});
    }

    // Creates the parent folders first, as a test may name a path several levels deep. A failing
    // ASSERT leaves only this helper, not the calling test.
    void put(const std::string& path, const std::string& text)
    {
        ASSERT_TRUE(files.createDirectory(std::filesystem::path(path).parent_path().string()));
        ASSERT_TRUE(files.writeStringToFile(text, path));
    }

    FileUtils& files = FileUtils::getInstance();
    // A fresh directory for each test, because gtest builds a new fixture object every time.
    TempDirectory temp;
};

TEST_F(FileUtilsTest, LooksUpSearchPathsFrontFirstThenTheAssetRoot)
{
    put(temp / "update/sound/click.mp3", "update");
    put(temp / "assets/hd/sound/click.mp3", "hd");
    put(temp / "assets/sound/click.mp3", "root");
    put(temp / "assets/logo.png", "logo");

    files.setSearchPaths({"hd"});  // relative: inside the asset root
    EXPECT_EQ(files.fullPathForFilename("sound/click.mp3"), temp / "assets/hd/sound/click.mp3");

    // The flag puts the path in front of "hd", so its copy of the file wins. A missing closing
    // slash is added when the path is stored.
    files.addSearchPath(temp / "update", true);
    EXPECT_EQ(files.getSearchPaths().front(), temp / "update/");
    EXPECT_EQ(files.getStringFromFile("sound/click.mp3"), "update");

    // Adding a known path again moves it instead of listing it twice, so the count stays 2 and
    // "hd" is first again.
    files.addSearchPath(temp / "update");  // moves to the back
    EXPECT_EQ(files.getSearchPaths().size(), 2u);
    EXPECT_EQ(files.getStringFromFile("sound/click.mp3"), "hd");

    files.setSearchPaths({});
    EXPECT_EQ(files.getStringFromFile("sound/click.mp3"), "root");
    EXPECT_EQ(files.getStringFromFile("logo.png"), "logo");  // in no search path: the asset root
    EXPECT_TRUE(files.isDirectoryExist("sound"));
    EXPECT_FALSE(files.isFileExist("sound"));
}

TEST_F(FileUtilsTest, AnswersAbsolutePathsAsTheyAre)
{
    put(temp / "elsewhere/a.txt", "absolute");
    // Joins the asset root and the whole absolute path. A lookup that put a search path in front
    // of absolute names would find this copy and return the wrong text.
    put(temp / "assets" + temp / "elsewhere/a.txt", "rooted copy");
    files.setSearchPaths({temp / "assets"});

    EXPECT_EQ(files.fullPathForFilename(temp / "elsewhere/a.txt"), temp / "elsewhere/a.txt");
    EXPECT_EQ(files.getStringFromFile(temp / "elsewhere/a.txt"), "absolute");
    // A file that is not found gives an empty path, not the name that was passed in.
    EXPECT_EQ(files.fullPathForFilename(temp / "elsewhere/missing.txt"), "");
}

TEST_F(FileUtilsTest, MissingFileGivesEmptyDataAndOneLineWhenNoticesAreOn)
{
    bool hookCalled = false;
    files.setDecodeHook([&](Data data) {
        hookCalled = true;
        return data;
    });
    {
        LogCapture log;
        EXPECT_TRUE(files.getDataFromFile("nowhere/missing.png").isNull());
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.countContaining("nowhere/missing.png"), 1);
    }
    {
        // Turned off before the capture starts; the next SetUp turns notices on again.
        files.setPopupNotify(false);
        LogCapture log;
        EXPECT_EQ(files.getStringFromFile("nowhere/missing.png"), "");
        EXPECT_EQ(files.getStringFromFile(""), "");
        EXPECT_TRUE(log.lines().empty());
    }
    // The hook is for bytes that were read, so a missing file must not reach it.
    EXPECT_FALSE(hookCalled);
}

TEST_F(FileUtilsTest, EveryByteReadPassesThroughTheDecodeHook)
{
    std::string binary = "head";
    // The zero byte is pushed on its own because appending a C string would stop at it. Together
    // with 0xff it shows that content is handled by length and not as text.
    binary.push_back('\0');
    binary += "\xff\x01tail";
    put(temp / "assets/blob.bin", binary);

    EXPECT_EQ(files.getStringFromFile("blob.bin"), binary);  // no hook: unchanged

    std::string seen;
    files.setDecodeHook([&](Data data) {
        seen = data.toString();
        return Data("decoded", 7);
    });
    EXPECT_EQ(files.getStringFromFile("blob.bin"), "decoded");
    EXPECT_EQ(seen, binary);
    // The hook applies to absolute paths and to both read calls, not just to names found by
    // lookup.
    EXPECT_EQ(files.getDataFromFile(temp / "assets/blob.bin").toString(), "decoded");

    files.setDecodeHook({});
    // With the hook cleared the full 11 bytes come back, where the decoded text had 7.
    EXPECT_EQ(files.getDataFromFile("blob.bin").getSize(), binary.size());
}

TEST_F(FileUtilsTest, WritesCreatesRenamesAndRemoves)
{
    const std::string dir = temp / "w/a/b";
    EXPECT_TRUE(files.createDirectory(dir));
    EXPECT_TRUE(files.createDirectory(dir));  // already there
    EXPECT_TRUE(files.isDirectoryExist(dir));

    EXPECT_TRUE(files.writeDataToFile(Data("12345", 5), dir + "/f.bin"));
    EXPECT_TRUE(files.isFileExist(dir + "/f.bin"));
    // Writing nothing must still create the file, so existence is checked apart from the size of
    // 0.
    EXPECT_TRUE(files.writeStringToFile("", dir + "/empty.txt"));
    EXPECT_TRUE(files.isFileExist(dir + "/empty.txt"));
    EXPECT_EQ(files.getDataFromFile(dir + "/empty.txt").getSize(), 0u);

    EXPECT_TRUE(files.renameFile(dir + "/f.bin", dir + "/g.bin"));
    EXPECT_FALSE(files.isFileExist(dir + "/f.bin"));
    EXPECT_EQ(files.getStringFromFile(dir + "/g.bin"), "12345");
    // The source has already been renamed away, so the second rename has nothing to move.
    EXPECT_FALSE(files.renameFile(dir + "/f.bin", dir + "/h.bin"));

    EXPECT_FALSE(files.removeFile(dir));  // a directory is not a file
    EXPECT_TRUE(files.removeFile(dir + "/g.bin"));
    EXPECT_FALSE(files.removeFile(dir + "/g.bin"));

    EXPECT_FALSE(files.removeDirectory(dir + "/empty.txt"));
    // Removes the whole tree: w still holds a/b and empty.txt at this point.
    EXPECT_TRUE(files.removeDirectory(temp / "w"));
    EXPECT_FALSE(files.isDirectoryExist(temp / "w"));

    // Below a regular file nothing can be created, whoever runs the test.
    put(temp / "assets/file", "x");
    EXPECT_FALSE(files.createDirectory(temp / "assets/file/sub"));
    EXPECT_FALSE(files.writeStringToFile("x", temp / "assets/file/sub/f"));
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlash)
{
    // The fixture does not restore the writable path, so a test that changes it saves the old
    // value and puts it back at the end.
    const std::string previous = files.getWritablePath();
    EXPECT_EQ(previous.back(), '/');
    files.setWritablePath(temp.path());
    EXPECT_EQ(files.getWritablePath(), temp.path() + "/");
    files.setWritablePath(previous);
}

// Reads with the standard library, which follows links and knows nothing of FileUtils, so the
// check does not rest on the code under test.
std::string contentsOf(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(FileUtilsTest, LinksPlantedInTheWritableDirectoryAreNeverFollowed)
{
    namespace fs = std::filesystem;
    const std::string previous = files.getWritablePath();
    // Ends with a slash because the names below are appended directly to it.
    const std::string data = temp / "data/";
    fs::create_directories(data);
    fs::create_directories(temp / "elsewhere");
    files.setWritablePath(data);
    put(temp / "secret.txt", "secret");
    put(temp / "target.txt", "keep me");
    fs::create_directory_symlink(temp / "elsewhere", data + "config_dir");
    fs::create_symlink(temp / "secret.txt", data + "picture.png");
    fs::create_symlink(temp / "target.txt", data + "stage.conf");
    // Makes the writable directory a search path too, so that the bare name picture.png would find
    // the link if links were followed there.
    files.setSearchPaths({data});

    // Read through a link: as if the file were not there.
    EXPECT_FALSE(files.isFileExist("picture.png"));
    EXPECT_TRUE(files.getDataFromFile(data + "picture.png").isNull());
    // A linked folder is neither written into nor created below.
    EXPECT_FALSE(files.writeStringToFile("cache", data + "config_dir/stage.conf"));
    EXPECT_FALSE(files.createDirectory(data + "config_dir/pictures"));
    EXPECT_FALSE(files.isDirectoryExist(data + "config_dir"));
    // Looks at the link's target itself: the two refused calls must have left nothing behind
    // there.
    EXPECT_TRUE(fs::is_empty(temp / "elsewhere"));
    // Writing over a linked file replaces the link, not what it points at.
    EXPECT_TRUE(files.writeStringToFile("new cache", data + "stage.conf"));
    EXPECT_FALSE(fs::is_symlink(data + "stage.conf"));
    EXPECT_EQ(contentsOf(data + "stage.conf"), "new cache");
    EXPECT_EQ(contentsOf(temp / "target.txt"), "keep me");
    // Outside the writable directory links are the owner's business: an asset pack may use them.
    fs::create_symlink(temp / "secret.txt", temp / "assets/linked.txt");
    EXPECT_EQ(files.getStringFromFile("linked.txt"), "secret");

    files.setWritablePath(previous);
}

}  // namespace
