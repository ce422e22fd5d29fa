#include "GameSession.h"

#include "Base/ORVResourceDecode.h"
#include "Data/ORVIAPHelper.h"
#include "Http/ORVHttpManager.h"
#include "Promotion/ORVBridge.h"
#include "Promotion/PlatformCalls.h"
#include "Server/ProtoLayer.h"
#include "engine/backends/headless/HeadlessScreenshot.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "gameplay/board/LevelManager.h"
#include "platform/desktop/calls/DesktopPlatformCalls.h"

namespace gamesession {

void prepareEnvironment(const std::string& dataDirectory)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // Search paths left by an earlier session are cleared before the new roots are set.
    files.setSearchPaths({});
    files.setAssetRoot(GLINTRAIL_DEFAULT_ASSET_ROOT);
    files.setWritablePath(dataDirectory);
    engine::UserDefault::setStorePath(dataDirectory + "/UserDefault.db");
    glintrail::desktop::DesktopCallsSettings calls;
    calls.writableDirectory = dataDirectory;
    glintrail::desktop::installDesktopPlatformCalls(calls);
}

void tearDownEnvironment()
{
    orvgames::ORVBridge::destroyInstance();
    orvgames::setPlatformCalls(nullptr);
    orvgames::ORVBridge::resetState();
    orvgames::ORVIAPHelper::destroyInstance();
    orvgames::ProtoLayer::destroyInstance();
    orvgames::ORVResourceDecode::getInstance()->cleanupXXTEAKeyAndSign();
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setStorePath("");
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setDecodeHook({});
    files.setAssetRoot("");
    files.setWritablePath("");
    files.setPopupNotify(true);
    // Drained last, so that objects released late by the steps above go too and do not reach the
    // next session.
    engine::AutoreleasePool::getInstance().drain();
}

}  // namespace gamesession

namespace {

GameLaunchSettings seededLaunch(long seed)
{
    GameLaunchSettings settings;
    settings.seed = seed;
    return settings;
}

}  // namespace

GameSession::GameSession(const std::string& dataDirectory, long seed, const engine::Size& frameSize)
    : GameSession(dataDirectory, seededLaunch(seed), frameSize)
{}

GameSession::GameSession(const std::string& dataDirectory, const GameLaunchSettings& settings,
                         const engine::Size& frameSize)
{
    gamesession::prepareEnvironment(dataDirectory);
    engine::HeadlessHost::Options options;
    options.logToStderr = false;
    options.frameSize = frameSize;
    _host = std::make_unique<engine::HeadlessHost>(options);
    _app = std::make_unique<GameApp>(settings);
    _host->launch(*_app);
}

bool GameSession::screenshot(const std::string& path)
{
    return engine::stepAndSaveScreenshot(*_host, path);
}

GameSession::~GameSession()
{
    // The host goes first while the app it was launched with still exists: members are destroyed
    // after this body, so the app even outlives the clearing of the shared state.
    LevelManager::purgeLevelManager();
    _host.reset();
    gamesession::tearDownEnvironment();
}
