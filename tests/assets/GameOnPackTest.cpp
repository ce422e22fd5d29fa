// The game itself, headless, on the plain and on the encrypted pack: the loading screen, the
// main menu and three boards find every asset they ask for, the encrypted pack through the
// game's own decode hook. The boards are saved as screenshots for review.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/ORVAudioManager.h"
#include "Base/ORVResourceDecode.h"
#include "GameApp.h"
#include "Promotion/ORVBridge.h"
#include "engine/backends/headless/HeadlessHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "gameplay/board/LevelManager.h"
#include "support/StoreFixture.h"

namespace {

// What the engine and the game log when an asset is missing or unreadable.
const char* const kAssetFailures[] = {"not found",      "cannot read", "cannot decode",   "cannot load",
                                      "has no texture", "malformed",   "no picture data", "unsupported format"};

class GameOnPackTest : public StoreFixture {
protected:
    void TearDown() override
    {
        LevelManager::purgeLevelManager();
        orvgames::ORVAudioManager::destroyInstance();
        orvgames::ORVBridge::resetState();
        orvgames::ORVResourceDecode::getInstance()->cleanupXXTEAKeyAndSign();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setDecodeHook(nullptr);
        files.setAssetRoot("");
        files.setPopupNotify(true);
        engine::AutoreleasePool::getInstance().drain();
        StoreFixture::TearDown();
    }

    // Launches the game on `root` (at `level`, or at the loading screen for 0), runs `frames`
    // frames and returns the log lines that report an asset problem. With a screenshot path
    // the last frame is drawn and saved there.
    std::vector<std::string> play(const std::string& root, int level, int frames, const std::string& screenshot = "")
    {
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::FileUtils::getInstance().setAssetRoot(root);
        engine::FileUtils::getInstance().setWritablePath(temp.path());
        engine::HeadlessHost::Options options;
        options.logToStderr = false;
        engine::HeadlessHost host(options);
        GameLaunchSettings settings;
        settings.seed = 1;
        settings.startLevel = level;
        GameApp app(settings);
        EXPECT_TRUE(host.launch(app));
        host.step(frames - 1);
        std::unique_ptr<engine::SoftwareCanvas> canvas;
        std::unique_ptr<engine::SceneDrawer> drawer;
        if (!screenshot.empty()) {
            canvas = engine::SoftwareCanvas::create(1280, 720);
            drawer = std::make_unique<engine::SceneDrawer>(canvas->getRenderer());
            drawer->fitToView(*host.getView());
            host.setRenderer(drawer.get());
        }
        host.step();
        if (canvas) {
            std::filesystem::create_directories(std::filesystem::path(screenshot).parent_path());
            EXPECT_TRUE(canvas->savePng(screenshot));
            host.setRenderer(nullptr);
        }
        std::vector<std::string> failures;
        for (const std::string& line : host.getLogLines()) {
            for (const char* failure : kAssetFailures) {
                if (line.find(failure) != std::string::npos)
                    failures.push_back(line);
            }
        }
        LevelManager::purgeLevelManager();
        return failures;
    }

    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string out;
        for (const std::string& line : lines)
            out += "\n  " + line;
        return out;
    }
};

TEST_F(GameOnPackTest, LoadingScreenAndMainMenuFindEveryAsset)
{
    for (const char* root : {GLINTRAIL_PLAIN_ASSET_ROOT, GLINTRAIL_ENCRYPTED_ASSET_ROOT}) {
        // One second of loading, the fade, then the menu for a while.
        const bool plain = std::string(root) == GLINTRAIL_PLAIN_ASSET_ROOT;
        const std::vector<std::string> failures =
            play(root, 0, 240, plain ? std::string(GLINTRAIL_SCREENSHOT_DIR) + "/menu.png" : "");
        EXPECT_TRUE(failures.empty()) << root << ":" << joined(failures);
    }
}

TEST_F(GameOnPackTest, BoardsFindEveryAsset)
{
    for (const char* root : {GLINTRAIL_PLAIN_ASSET_ROOT, GLINTRAIL_ENCRYPTED_ASSET_ROOT}) {
        const bool plain = std::string(root) == GLINTRAIL_PLAIN_ASSET_ROOT;
        for (int level : {1, 35, 95}) {
            const std::string shot =
                plain ? std::string(GLINTRAIL_SCREENSHOT_DIR) + "/level" + std::to_string(level) + ".png" : "";
            const std::vector<std::string> failures = play(root, level, 300, shot);
            EXPECT_TRUE(failures.empty()) << root << ", level " << level << ":" << joined(failures);
        }
    }
}

}  // namespace
