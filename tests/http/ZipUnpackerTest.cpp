#include "Http/ORVZipUnpacker.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "http/LogCapture.h"
#include "http/ZipBuilder.h"

namespace orvgames {
namespace {

using glintrail::test::readFile;
using Entries = std::vector<std::pair<std::string, std::string>>;
namespace fs = std::filesystem;

// 2^40 bytes, far above what these packages hold, so the limit plays no part unless a test passes
// its own.
constexpr std::uint64_t kNoLimit = 1ull << 40;

class ZipUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The root already ends in '/', so the other paths are made by plain appending; storage
        // and outside keep a trailing '/' as well.
        root = glintrail::test::makeTemporaryDirectory();
        storage = root + "storage/";
        outside = root + "outside/";
        fs::create_directories(storage);
        fs::create_directories(outside);
        zipPath = root + "package.zip";
    }
    void TearDown() override { glintrail::test::removeTree(root); }

    bool unpack(const Entries& entries, std::uint64_t limit = kNoLimit)
    {
        EXPECT_TRUE(glintrail::test::writeZip(zipPath, entries));
        return unpackZip(zipPath, storage, limit, kNoLimit);
    }

    // Every file below the test's root outside the storage directory, but the package itself.
    std::vector<std::string> filesOutsideStorage() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string path = entry.path().string();
            // rfind with position 0 is a prefix test. The prefix ends in '/', so a sibling named
            // "storage2" would still count as outside.
            if (!entry.is_directory() && path.rfind(storage, 0) != 0 && path != zipPath) {
                found.push_back(path);
            }
        }
        return found;
    }

    std::string root, storage, outside, zipPath;
    glintrail::test::LogCapture logs;
};

TEST_F(ZipUnpackerTest, UnpacksDirectoriesAndFilesInOrder)
{
    const std::string big(20000, 'z');  // more than two chunks
    ASSERT_TRUE(unpack({{"images/", ""},
                        {"images/ball.png", "PNG-bytes"},
                        {"sounds/deep/click.mp3", big},  // no directory entries: parents are made
                        {"top.txt", "top"}}));
    EXPECT_EQ(readFile(storage + "images/ball.png"), "PNG-bytes");
    EXPECT_EQ(readFile(storage + "sounds/deep/click.mp3"), big);
    EXPECT_EQ(readFile(storage + "top.txt"), "top");
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: start uncompressing"));
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: end uncompressing"));
}

TEST_F(ZipUnpackerTest, ExistingDirectoryAndOverwrittenFileAreFine)
{
    fs::create_directories(storage + "images");
    // The old content is longer than the new, so a file written over without being truncated would
    // show leftover bytes.
    glintrail::test::writeFile(storage + "images/ball.png", "old, longer content");
    ASSERT_TRUE(unpack({{"images/", ""}, {"images/ball.png", "new"}}));
    EXPECT_EQ(readFile(storage + "images/ball.png"), "new");
}

TEST_F(ZipUnpackerTest, RefusesNamesThatLeaveTheDirectory)
{
    for (const std::string name : {"../escaped.txt", "/tmp/absolute.txt", "a/../../escaped.txt", "a/..", "..", ""}) {
        SCOPED_TRACE(name);
        // Storage is emptied for each name, so first.txt must come from this round's package and
        // not from the one before.
        fs::remove_all(storage);
        fs::create_directories(storage);
        // The bad entry sits in the middle: the entry before it must be unpacked and the one after
        // it must not. "a/../../escaped.txt" enters one level and climbs two, while "a/.." only
        // gets back to the storage directory itself and is refused too.
        EXPECT_FALSE(unpack({{"first.txt", "kept"}, {name, "evil"}, {"after.txt", "never"}}));
        EXPECT_EQ(readFile(storage + "first.txt"), "kept");  // what came before stays
        EXPECT_FALSE(fs::exists(storage + "after.txt"));
        EXPECT_TRUE(filesOutsideStorage().empty());
    }
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: refusing package entry ../escaped.txt"));
}

TEST_F(ZipUnpackerTest, DotSegmentsThatStayInsideAreAllowed)
{
    // Dots count only as a whole path segment: "a/./b.txt" lands in a/b.txt, and "c..d.txt" is an
    // ordinary file name.
    ASSERT_TRUE(unpack({{"./", ""}, {"a/./b.txt", "b"}, {"c..d.txt", "dots in a name"}}));
    EXPECT_EQ(readFile(storage + "a/b.txt"), "b");
    EXPECT_EQ(readFile(storage + "c..d.txt"), "dots in a name");
}

TEST_F(ZipUnpackerTest, NeverFollowsASymbolicLink)
{
    // The links are in place before unpacking. The names then try a file through the link, the
    // link itself as a directory, a new directory below it, and a link as the file to write.
    fs::create_directory_symlink(outside, storage + "linkdir");
    glintrail::test::writeFile(outside + "target.txt", "outside");
    fs::create_symlink(outside + "target.txt", storage + "linkfile");
    for (const std::string name : {"linkdir/planted.txt", "linkdir/", "linkdir/sub/", "linkfile"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(unpack({{name, "evil"}}));
    }
    EXPECT_EQ(readFile(outside + "target.txt"), "outside");
    // Still one entry, target.txt, so nothing was created through linkdir.
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

TEST_F(ZipUnpackerTest, StopsWhenTheUnpackedTotalPassesTheLimit)
{
    const Entries entries = {{"a.bin", std::string(6000, 'a')}, {"b.bin", std::string(6000, 'b')}};
    // Two files of 6000 bytes make exactly 12000, which is still allowed; one byte less in the
    // limit must fail.
    EXPECT_TRUE(unpack(entries, 12000));
    fs::remove_all(storage);
    fs::create_directories(storage);
    EXPECT_FALSE(unpack(entries, 11999));
    EXPECT_EQ(fs::file_size(storage + "a.bin"), 6000u);
    EXPECT_LE(fs::file_size(storage + "b.bin"), 8192u);  // stopped within one chunk of the limit
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: package unpacks to more than 11999 bytes, stopped at b.bin"));
}

TEST_F(ZipUnpackerTest, DamagedPackagesFail)
{
    ASSERT_TRUE(glintrail::test::writeZip(zipPath, {{"one.txt", "payload-one"}, {"two.txt", "payload-two"}}, true));
    const std::string whole = readFile(zipPath);

    glintrail::test::writeFile(zipPath, whole.substr(0, whole.size() / 2));
    EXPECT_FALSE(unpackZip(zipPath, storage, kNoLimit, kNoLimit));
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: can not open downloaded zip file " + zipPath));

    std::string flipped = whole;
    flipped[flipped.find("payload-two") + 3] ^= 0x20;  // stored bytes: the checksum no longer matches
    glintrail::test::writeFile(zipPath, flipped);
    EXPECT_FALSE(unpackZip(zipPath, storage, kNoLimit, kNoLimit));
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: can not read zip file two.txt, error code is -105"));

    EXPECT_FALSE(unpackZip(root + "missing.zip", storage, kNoLimit, kNoLimit));
}

TEST_F(ZipUnpackerTest, FileWhereADirectoryIsNeededFails)
{
    glintrail::test::writeFile(storage + "images", "a file");
    EXPECT_FALSE(unpack({{"images/ball.png", "x"}}));
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP: can not create directory " + storage + "images/ball.png"));
}

}  // namespace
}  // namespace orvgames
