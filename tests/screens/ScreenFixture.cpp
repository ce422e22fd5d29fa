#include "ScreenFixture.h"

#include <algorithm>

#include "Promotion/ORVBridge.h"
#include "Server/ProtoLayer.h"
#include "engine/director/View.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/powerups/PowerUps.h"
#include "screens/ScreenRoutes.h"

void ScreenFixture::SetUp()
{
    StoreFixture::SetUp();
    powerups::handStocksToInventory();
    dropScreenSingletons();
    orvgames::setPlatformCalls(std::make_unique<RecordingPlatformCalls>(&platformCalls));
    assets = std::make_unique<ScreenAssets>();
    engine::FileUtils::getInstance().setAssetRoot(assets->root());
    engine::FileUtils::getInstance().setPopupNotify(false);
    engine::HeadlessHost::Options options;
    options.logToStderr = false;
    _host = std::make_unique<engine::HeadlessHost>(options);
    _host->getView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::SHOW_ALL);
    // As the app does at start.
    screenroutes::install();
}

void ScreenFixture::TearDown()
{
    // The level manager lets go of the board's balls before the board goes.
    LevelManager::purgeLevelManager();
    _host.reset();
    dropScreenSingletons();
    // Cached frames and textures would otherwise outlast this test's assets and be served to the
    // next test.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils::getInstance().setAssetRoot("");
    engine::FileUtils::getInstance().setPopupNotify(true);
    assets.reset();
    orvgames::setPlatformCalls(nullptr);
    StoreFixture::TearDown();
}

void ScreenFixture::dropScreenSingletons()
{
    LevelManager::purgeLevelManager();
    orvgames::ORVBridge::destroyInstance();
    orvgames::ORVBridge::resetState();
    orvgames::ProtoLayer::destroyInstance();
}

void ScreenFixture::show(engine::Scene* scene)
{
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    _host->step();
}

bool ScreenFixture::finishTransition(int maxFrames)
{
    // A scene change asked for just before needs a frame to begin; checked at once, it could pass
    // for finished.
    _host->step();
    return _host->runUntil([] { return !inTransition(); }, maxFrames);
}

void ScreenFixture::pressAndMove(const engine::Node* node, const engine::Vec2& offset)
{
    const engine::Vec2 at = centreOf(node);
    _host->touchDown(at);
    // A frame between the events lets each be handled before the next.
    _host->step();
    _host->touchMove(at + offset);
    _host->step();
    _host->touchUp(at + offset);
    _host->step();
}

std::size_t ScreenFixture::effectsNamed(const std::string& path)
{
    const auto paths = _host->getAudio().pathsOf(Kind::PlayEffect);
    return static_cast<std::size_t>(std::count(paths.begin(), paths.end(), path));
}

// The text must match whole, argument included.
bool ScreenFixture::calledPlatform(const std::string& call) const
{
    return std::find(platformCalls.begin(), platformCalls.end(), call) != platformCalls.end();
}
