#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Http/ORVPackageCheck.h"
#include "http/ZipBuilder.h"

namespace glintrail::test {
namespace {

namespace fs = std::filesystem;
using orvgames::ORVPackageCheck;

const std::string kBuiltin = std::string(GLINTRAIL_DEFAULT_ASSET_ROOT) + "/";

std::string builtinFile(const std::string& name)
{
    return readFile(kBuiltin + name);
}

// A one-frame sheet of format 2 over `texture`.
std::string sheetOf(const std::string& texture, const std::string& frame)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict><key>frames</key><dict>)"
           R"(<key>only.png</key><dict><key>frame</key><string>)" +
           frame +
           R"(</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>)"
           R"(<key>sourceSize</key><string>{32,32}</string></dict></dict><key>metadata</key><dict>)"
           R"(<key>format</key><integer>2</integer><key>textureFileName</key><string>)" +
           texture + "</string></dict></dict></plist>";
}

// The game's own description with values replaced.
std::string particlesWith(const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string text = builtinFile("par/effect_1.plist");
    for (const auto& [key, value] : values) {
        const std::size_t at = text.find("<key>" + key + "</key>");
        const std::size_t begin = text.find('>', text.find('<', at + key.size() + 11)) + 1;
        const std::size_t end = text.find('<', begin);
        text.replace(begin, end - begin, value);
    }
    return text;
}

class PackageCheckTest : public ::testing::Test {
protected:
    void TearDown() override { removeTree(package); }

    bool check(const std::vector<std::pair<std::string, std::string>>& files, std::string* whyNot)
    {
        removeTree(package);
        fs::create_directories(package);
        for (const auto& [name, content] : files) {
            fs::create_directories(fs::path(package + name).parent_path());
            writeFile(package + name, content);
        }
        return ORVPackageCheck(package, {kBuiltin}).check(whyNot);
    }

    std::string package = makeTemporaryDirectory();
};

TEST_F(PackageCheckTest, TheGamesOwnPackPassesAsAPackage)
{
    std::string whyNot;
    EXPECT_TRUE(ORVPackageCheck(kBuiltin, {}).check(&whyNot)) << whyNot;
}

TEST_F(PackageCheckTest, FilesThatAreWhatTheyClaimPass)
{
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
    } cases[] = {
        {"the menu's sheet and picture as they are",
         {{"welcomelayer.plist", builtinFile("welcomelayer.plist")},
          {"welcomelayer.png", builtinFile("welcomelayer.png")}}},
        {"a new sheet with its own picture",
         {{"extra.plist", sheetOf("extra.png", "{{0,0},{32,32}}")}, {"extra.png", pngOf(32, 32)}}},
        {"a font, a sound and a particle description",
         {{"fonts/HelveticaNeue.ttf", builtinFile("fonts/HelveticaNeue.ttf")},
          {"sound/click.mp3", builtinFile("sound/click.mp3")},
          {"par/effect_1.plist", particlesWith({{"maxParticles", "80"}})}}},
        {"a file of a kind the game never reads", {{"notes.txt", "anything"}}},
    };
    for (const auto& c : cases) {
        std::string whyNot;
        EXPECT_TRUE(check(c.files, &whyNot)) << c.name << ": " << whyNot;
    }
}

TEST_F(PackageCheckTest, AHostileFileRefusesThePackageAndSaysWhy)
{
    const std::string wav = builtinFile("sound/" + [] {
        for (const auto& entry : fs::directory_iterator(kBuiltin + "sound")) {
            if (entry.path().extension() == ".wav") {
                return entry.path().filename().string();
            }
        }
        return std::string();
    }());
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* reason;
    } cases[] = {
        {"garbage plist", {{"welcomelayer.plist", "garbage not a plist"}}, "welcomelayer.plist: does not parse"},
        {"a frame outside its picture",
         {{"extra.plist", sheetOf("extra.png", "{{16,0},{32,32}}")}, {"extra.png", pngOf(32, 32)}},
         "frame \"only.png\" lies outside its picture extra.png (32x32)"},
        {"the menu's picture too small for its sheet",
         {{"welcomelayer.png", pngOf(64, 64)}},
         "welcomelayer.plist: frame"},
        {"the menu's sharp picture too small for its sheet",
         {{"2x/welcomelayer.png", pngOf(4, 4)}},
         "lies outside its picture 2x/welcomelayer.png (4x4)"},
        {"a sheet whose picture is missing",
         {{"extra.plist", sheetOf("missing.png", "{{0,0},{8,8}}")}},
         "its picture missing.png is missing"},
        {"a picture that does not decode", {{"bg/1.jpg", "no picture"}}, "bg/1.jpg: "},
        {"garbage font",
         {{"fonts/HelveticaNeue.ttf", std::string(4000, 'x')}},
         "fonts/HelveticaNeue.ttf: not a TrueType or OpenType font"},
        {"a font cut short",
         {{"fonts/HelveticaNeue.ttf", builtinFile("fonts/HelveticaNeue.ttf").substr(0, 3000)}},
         "a table lies outside the file"},
        {"a particle flood",
         {{"par/effect_1.plist", particlesWith({{"maxParticles", "90000"}})}},
         "maxParticles out of range"},
        {"particles that never die",
         {{"par/effect_1.plist", particlesWith({{"particleLifespan", "1e30"}})}},
         "particleLifespan out of range"},
        {"particles of no number", {{"par/effect_1.plist", particlesWith({{"speed", "nan"}})}}, "motion out of range"},
        {"a particle picture that is missing",
         {{"par/new.plist", particlesWith({{"textureFileName", "gone.png"}, {"textureImageData", ""}})}},
         "its picture par/gone.png is missing"},
        {"a plist of neither kind",
         {{"other.plist", R"(<plist version="1.0"><dict><key>a</key><integer>1</integer></dict></plist>)"}},
         "neither a sprite sheet nor a particle description"},
        {"garbage sound", {{"sound/click.mp3", std::string(3000, 'x')}}, "sound/click.mp3: "},
        {"a sound file that is no wave", {{"sound/beep.wav", "RIFF....WAVEjunk"}}, "sound/beep.wav: "},
        {"a wave cut short", {{"sound/beep.wav", wav.substr(0, 60)}}, "a chunk lies outside the file"},
        {"a name that is not plain", {{"we|rd.png", pngOf(4, 4)}}, "not a plain relative name"},
    };
    for (const auto& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(check(c.files, &whyNot)) << c.name;
        EXPECT_NE(whyNot.find(c.reason), std::string::npos) << c.name << ": " << whyNot;
    }
}

TEST_F(PackageCheckTest, ALinkInThePackageIsNoFile)
{
    fs::create_directories(package);
    fs::create_symlink(kBuiltin + "logo.png", package + "logo.png");
    std::string whyNot;
    EXPECT_FALSE(ORVPackageCheck(package, {kBuiltin}).check(&whyNot));
    EXPECT_EQ(whyNot, "logo.png: not a plain file");
}

}  // namespace
}  // namespace glintrail::test
