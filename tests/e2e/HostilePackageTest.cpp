// Hostile update packages served by the web API stand-in to the whole game: whatever the package
// holds, the next launch's main menu looks like the menu without it.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "Data/ORVUtility.h"
#include "GameSession.h"
#include "Http/ORVHttpManager.h"
#include "http/WebApiPeer.h"
#include "http/ZipBuilder.h"
#include "screens/LayerWelcome.h"
#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using glintrail::test::readFile;

const std::string kBuiltin = std::string(GLINTRAIL_DEFAULT_ASSET_ROOT) + "/";
// Frames the menu runs before its picture is taken: past the fades, the same in every run.
constexpr int kMenuFrames = 90;

std::string base64Of(const std::string& bytes)
{
    return orvgames::ORVUtility::base64Encode(bytes);
}

std::string entry(const std::string& name, const std::string& bytes)
{
    return R"({"name": ")" + name + R"(", "base64": ")" + base64Of(bytes) + R"("})";
}

// The menu's sheet with one frame left out, or with the first frame's rectangle replaced.
std::string menuSheetWithout(const std::string& frame)
{
    std::string text = readFile(kBuiltin + "welcomelayer.plist");
    const std::size_t key = text.find("<key>" + frame + "</key>");
    const std::size_t end = text.find("</dict>", key) + 7;
    return text.erase(key, end - key);
}
std::string menuSheetWithFirstFrame(const std::string& rectangle)
{
    std::string text = readFile(kBuiltin + "welcomelayer.plist");
    const std::size_t begin = text.find("<string>", text.find("<key>frame</key>")) + 8;
    return text.replace(begin, text.find("</string>", begin) - begin, rectangle);
}
std::string particlesWithMaxParticles(const std::string& value)
{
    std::string text = readFile(kBuiltin + "par/effect_1.plist");
    const std::size_t begin = text.find('>', text.find("<", text.find("<key>maxParticles</key>") + 23)) + 1;
    return text.replace(begin, text.find('<', begin) - begin, value);
}

// The share of pixels that differ between two PNG files of the same size (1 when they cannot
// be compared).
double differingShare(const std::string& a, const std::string& b)
{
    SDL_Surface* first = IMG_Load(a.c_str());
    SDL_Surface* second = IMG_Load(b.c_str());
    double share = 1.0;
    if (first && second && first->w == second->w && first->h == second->h) {
        SDL_Surface* x = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* y = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_RGBA32, 0);
        long differing = 0;
        for (int row = 0; row < x->h; ++row) {
            const auto* p = static_cast<const std::uint8_t*>(x->pixels) + row * x->pitch;
            const auto* q = static_cast<const std::uint8_t*>(y->pixels) + row * y->pitch;
            for (int i = 0; i < x->w * 4; i += 4) {
                int largest = 0;
                for (int c = 0; c < 3; ++c) {
                    largest = std::max(largest, std::abs(p[i + c] - q[i + c]));
                }
                differing += largest > 24 ? 1 : 0;
            }
        }
        share = static_cast<double>(differing) / (static_cast<double>(x->w) * x->h);
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
    }
    SDL_FreeSurface(first);
    SDL_FreeSurface(second);
    return share;
}

// Steps the game at about its own pace until `done`, or false after a generous time.
bool stepUntil(GameSession& game, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        game.host().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class HostilePackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(web.isRunning());
        TempDirectory clean;
        reference = scratch / "reference.png";
        ASSERT_TRUE(menuPicture(clean.path() + "/", reference));
    }
    void TearDown() override { orvgames::ORVHttpManager::setWebApiAddress(""); }

    // A launch to the main menu, its picture after kMenuFrames; the menu built again after an
    // update was taken back counts, so the picture is of the menu the player is left with.
    bool menuPicture(const std::string& data, const std::string& picture)
    {
        GameSession game(data);
        if (!game.waitFor<LayerWelcome>()) {
            return false;
        }
        game.host().runUntil([] { return false; }, kMenuFrames);
        return game.waitFor<LayerWelcome>() && game.screenshot(picture);
    }

    // A launch that fetches the package and runs until its update has an outcome.
    void fetchUpdate(const std::string& data, const std::string& packageRoute)
    {
        web.reset();
        web.route(packageRoute);
        web.route(R"({"path": "/mobile-api.php", "document": {"VersionCode": "7", "DownloadFileUrl": ")" +
                  web.url("/files/pack.zip") + R"("}})");
        orvgames::ORVHttpManager::setWebApiAddress(web.url(""));
        GameSession game(data);
        ASSERT_TRUE(game.waitFor<LayerWelcome>());
        orvgames::ORVHttpManager* manager = orvgames::ORVHttpManager::getInstance();
        ASSERT_TRUE(stepUntil(game, [&] { return web.requests().size() >= 2 && !manager->isUpdating(); }));
        game.host().runUntil([] { return false; }, 30);  // the pump's last messages
        orvgames::ORVHttpManager::setWebApiAddress("");
    }

    glintrail::test::WebApiPeer web;
    TempDirectory scratch;
    std::string reference;
};

TEST_F(HostilePackageTest, TheMenuAfterEveryHostilePackageLooksLikeTheMenuWithoutIt)
{
    const std::string zip = R"({"path": "/files/pack.zip", "zip": [)";
    const struct {
        const char* name;
        std::string route;
        bool adopted;  // passes the checks (and is taken back once it breaks the menu)
    } cases[] = {
        {"garbage plist", zip + entry("welcomelayer.plist", "garbage not a plist") + "]}", false},
        {"frame outside its picture",
         zip + entry("welcomelayer.plist", menuSheetWithFirstFrame("{{0,0},{4000,4000}}")) + "]}", false},
        {"picture of the wrong size", zip + entry("welcomelayer.png", glintrail::test::pngOf(64, 64)) + "]}", false},
        {"garbage font", zip + entry("fonts/HelveticaNeue.ttf", std::string(5000, 'x')) + "]}", false},
        {"hostile particle file", zip + entry("par/effect_1.plist", particlesWithMaxParticles("100000")) + "]}", false},
        {"200,000 entries", R"({"path": "/files/pack.zip", "empty_entries": 200000, "zip": []})", false},
        {"a sheet that passes but leaves the menu without a frame",
         zip + entry("welcomelayer.plist", menuSheetWithout("welcomebg2.jpg")) + "]}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory data;
        const std::string directory = data.path() + "/";
        fetchUpdate(directory, c.route);
        EXPECT_EQ(fs::exists(directory + "orvTmpDir/current"), c.adopted);
        EXPECT_FALSE(fs::exists(directory + "orvTmpDir.incoming"));
        EXPECT_EQ(fs::exists(directory + "orvTmpDir/e"), false) << "no entry of a refused package is kept";

        const std::string picture = scratch / "menu.png";
        ASSERT_TRUE(menuPicture(directory, picture));
        // The particles and the fog move on their own; a menu without its background differs by a third.
        EXPECT_LT(differingShare(reference, picture), 0.05);
        if (c.adopted) {
            EXPECT_EQ(readFile(directory + "orvTmpDir/refused"), "7\n") << "taken back and never adopted again";
        }
    }
}

TEST_F(HostilePackageTest, NothingOfACutOffDownloadOrUnpackOutlivesTheGame)
{
    TempDirectory data;
    const std::string directory = data.path() + "/";
    // What a run killed mid-unpack leaves: a part file and half a package beside the storage.
    fs::create_directories(directory + "orvTmpDir.incoming/unpacked");
    glintrail::test::writeFile(directory + "orvTmpDir.incoming/download.part", "PK half");
    glintrail::test::writeFile(directory + "orvTmpDir.incoming/unpacked/welcomelayer.plist", "half");
    {
        GameSession game(directory);
        ASSERT_TRUE(game.waitFor<LayerWelcome>());
        EXPECT_FALSE(fs::exists(directory + "orvTmpDir.incoming")) << "removed at the start";
        EXPECT_EQ(orvgames::ORVHttpManager::getInstance()->activeVersionFolder(), "");
    }
    // A download the quit cuts off.
    web.route(R"({"path": "/files/pack.zip", "stall_after": 100, "zip": [{"name": "a.png", "size": 50000}]})");
    web.route(R"({"path": "/mobile-api.php", "document": {"VersionCode": "7", "DownloadFileUrl": ")" +
              web.url("/files/pack.zip") + R"("}})");
    orvgames::ORVHttpManager::setWebApiAddress(web.url(""));
    {
        GameSession game(directory);
        ASSERT_TRUE(game.waitFor<LayerWelcome>());
        ASSERT_TRUE(stepUntil(game, [&] { return fs::exists(directory + "orvTmpDir.incoming/download.part"); }));
    }
    EXPECT_FALSE(fs::exists(directory + "orvTmpDir.incoming")) << "removed at quit";
    EXPECT_FALSE(fs::exists(directory + "orvTmpDir/current"));
}

}  // namespace
