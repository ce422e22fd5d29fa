// The generator writes the same bytes on every run, and the encrypted pack is the plain pack
// behind the sign.

#include <GlintrailSettings.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manifest.h"
#include "engine/platform/Xxtea.h"

namespace {

namespace fs = std::filesystem;

// Reads the bytes untranslated. A file that can't be opened gives an empty string, so in the
// comparisons below a missing counterpart of a non-empty file shows up as a difference.
std::string readFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Returns paths relative to root with forward slashes, so lists from different folders compare by
// name. The sort is needed because directory order is unspecified and set_difference below takes
// sorted ranges only.
std::vector<std::string> filesUnder(const fs::path& root)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), root).generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AssetGenerator, WritesTheSameBytesOnEveryRun)
{
    // Other build trees may run this test at the same time: the folder is this process's own.
    const fs::path again = fs::path(::testing::TempDir()) / ("assetgen-again-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would add stale names to the
    // listing.
    fs::remove_all(again);
    // Leak detection is off for the child, so a leak report at exit can't turn its status
    // non-zero. Only standard output is dropped, so what it writes to standard error still shows.
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + GLINTRAIL_ASSETGEN + "' --out '" +
                                again.string() + "' --fonts '" + GLINTRAIL_DEJAVU_DIR + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The sharp pack beside it is drawn by its own run (below).
    std::vector<std::string> built = filesUnder(GLINTRAIL_PLAIN_ASSET_ROOT);
    std::erase_if(built, [](const std::string& name) { return name.starts_with("2x/"); });
    const std::vector<std::string> written = filesUnder(again);
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    // With built {a, b} and written {b, c}, missing becomes {a} and extra {c}.
    std::set_difference(built.begin(), built.end(), written.begin(), written.end(), std::back_inserter(missing));
    std::set_difference(written.begin(), written.end(), built.begin(), built.end(), std::back_inserter(extra));
    // Stops on a mismatch, since the byte comparison below walks the names of built alone. The
    // folder then stays on disk.
    ASSERT_TRUE(missing.empty() && extra.empty())
        << "not written again: " << assettest::joined(missing) << "; new: " << assettest::joined(extra);
    std::vector<std::string> differing;
    for (const std::string& name : built) {
        if (readFile(again / name) != readFile(fs::path(GLINTRAIL_PLAIN_ASSET_ROOT) / name))
            differing.push_back(name);
    }
    EXPECT_TRUE(differing.empty()) << "different on a second run: " << assettest::joined(differing);
    fs::remove_all(again);
}

TEST(AssetGenerator, DrawsTheSharpPackTheSameWayEveryTime)
{
    // A sheet, a picture drawn pixel by pixel, a painted board and a board over an underlay: what
    // the sharp pack draws differently from the plain one, without drawing all of it again.
    const fs::path again = fs::path(::testing::TempDir()) / ("assetgen-sharp-" + std::to_string(::getpid()));
    fs::remove_all(again);
    const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + GLINTRAIL_ASSETGEN +
                                "' --scale 2 --plain '" + GLINTRAIL_PLAIN_ASSET_ROOT +
                                "' --only balls.plist --only effects --only bg/1 --only bg/81 --out '" +
                                again.string() + "' --fonts '" + GLINTRAIL_DEJAVU_DIR + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path sharp = fs::path(GLINTRAIL_PLAIN_ASSET_ROOT) / "2x";
    const std::vector<std::string> written = filesUnder(again);
    // With no files the loop below would compare nothing and the test would pass.
    ASSERT_FALSE(written.empty());
    std::vector<std::string> differing;
    // Goes only from the new files to the sharp pack: the run is partial, so files of the pack it
    // did not draw are no error.
    for (const std::string& name : written) {
        EXPECT_TRUE(name.ends_with(".png") || name.ends_with(".jpg")) << name << ": the sharp pack holds pictures only";
        if (readFile(again / name) != readFile(sharp / name))
            differing.push_back(name);
    }
    EXPECT_TRUE(differing.empty()) << "different on a second run: " << assettest::joined(differing);
    fs::remove_all(again);
}

TEST(AssetGenerator, EncryptedPackIsThePlainPackBehindTheSign)
{
    const std::vector<std::string> plain = filesUnder(GLINTRAIL_PLAIN_ASSET_ROOT);
    // Both lists are sorted, so plain equality demands the same names on both sides. Names under
    // 2x/ count here, unlike in the first test.
    ASSERT_EQ(filesUnder(GLINTRAIL_ENCRYPTED_ASSET_ROOT), plain);
    const std::string sign = glintrail::settings::kAssetSign;
    std::vector<std::string> wrong;
    for (const std::string& name : plain) {
        const std::string encrypted = readFile(fs::path(GLINTRAIL_ENCRYPTED_ASSET_ROOT) / name);
        const std::string original = readFile(fs::path(GLINTRAIL_PLAIN_ASSET_ROOT) / name);
        // compare clips to the file's length, so a file shorter than the sign counts as unsigned.
        const bool signedFile = encrypted.compare(0, sign.size(), sign) == 0;
        const std::string decrypted =
            signedFile
                ? engine::xxtea_decrypt(std::string_view(encrypted).substr(sign.size()), glintrail::settings::kAssetKey)
                : "";
        // The last condition looks for the first 64 bytes of the original, or all of a shorter
        // file, anywhere in the encrypted one, so a file with its start left in the clear fails.
        // An empty original is found at position 0 and is listed as well.
        if (!signedFile || decrypted != original || encrypted.find(original.substr(0, 64)) != std::string::npos)
            wrong.push_back(name);
    }
    EXPECT_TRUE(wrong.empty()) << "not the plain file behind the sign: " << assettest::joined(wrong);
}

}  // namespace
