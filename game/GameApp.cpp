#include "GameApp.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "Base/ORVAudioManager.h"
#include "Base/ORVBaseLayer.h"
#include "Base/ORVResourceDecode.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "GlintrailSettings.h"
#include "Http/ORVHttpManager.h"
#include "Promotion/ORVBridge.h"
#include "Promotion/ORVLaunchArguments.h"
#include "Server/ProtoLayer.h"
#include "Server/SocketThread.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scheduler/Scheduler.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/replays/ReplayDeck.h"
#include "gameplay/replays/ReplayShelf.h"
#include "screens/GameSceneLink.h"
#include "screens/LayerLoading.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelRecords.h"
#include "screens/PlayerSettings.h"
#include "screens/ScreenRoutes.h"

namespace {

constexpr const char* kViewTitle = "WP8 glintrail";
constexpr const char* kProductName = "glintrail";
constexpr int kOrientationId = 0x10069;

const char* policyName(engine::ResolutionPolicy policy)
{
    return policy == engine::ResolutionPolicy::NO_BORDER ? "ResolutionPolicy::NO_BORDER" : "ResolutionPolicy::SHOW_ALL";
}

}  // namespace

// At the square root of 2 the plain pictures would be enlarged by as much as the 2x ones are
// reduced, about 1.41 times. A density of 1.5 therefore gives 2.0, and 1.33 gives 1.0.
float GameApp::contentScaleForPixels(float pixelsPerUnit)
{
    // The pack nearer the window's pixel density: from about 1.41 pixels a unit up, the 2x pictures
    // scaled down are sharper than the plain ones scaled up.
    return pixelsPerUnit > std::sqrt(2.0f) ? 2.0f : 1.0f;
}

// Dividing the longer side by the shorter makes the result the same in both orientations: 1280 x
// 720 gives 1.78 and NO_BORDER, 1024 x 768 gives 1.33 and SHOW_ALL. A frame with a zero side skips
// the division and gets SHOW_ALL.
engine::ResolutionPolicy GameApp::policyForFrame(const engine::Size& frameSize)
{
    const float longer = std::max(frameSize.width, frameSize.height);
    const float shorter = std::min(frameSize.width, frameSize.height);
    if (shorter > 0.0f && longer / shorter >= 1.5f) {
        return engine::ResolutionPolicy::NO_BORDER;
    }
    return engine::ResolutionPolicy::SHOW_ALL;
}

GameApp::~GameApp()
{
    ReplayDeck::instance().detach();
    ReplayDeck::instance().setKeeper(nullptr);
}

bool GameApp::applicationDidFinishLaunching()
{
    setUpView();

    engine::FileUtils::getInstance().setPopupNotify(false);
    engine::Director::getInstance()->setAnimationInterval(1.0 / 60.0);

    engine::setRandomSeed(_settings.seed ? *_settings.seed : static_cast<long>(std::time(nullptr)));
    ReplayDeck& replays = ReplayDeck::instance();
    replays.attach();
    replays.setKeeper([](const Replay& game) {
        // A game without a data folder (a test's board) keeps only its last game in memory.
        if (const std::string data = engine::FileUtils::getInstance().getWritablePath(); !data.empty()) {
            ReplayShelf(data + "replays/", glintrail::settings::kVersion).keep(game);
        }
    });

    orvgames::ORVResourceDecode* decoder = orvgames::ORVResourceDecode::getInstance();
    decoder->installFileHook();
    decoder->setXXTeaKey(glintrail::settings::kAssetKey, 6, glintrail::settings::kAssetSign, 9);
    orvgames::ORVBaseLayer::initKeyPart(glintrail::settings::kTextureKeyPart1, glintrail::settings::kTextureKeyPart2,
                                        glintrail::settings::kTextureKeyPart3, glintrail::settings::kTextureKeyPart4);

    startServices();

    screenroutes::install();
    engine::Director::getInstance()->runWithScene(firstScene());
    return true;
}

engine::Scene* GameApp::firstScene() const
{
    if (_settings.startLevel < 1 || _settings.startLevel > shape::kLevelCount) {
        return LayerLoading::scene();
    }
    LayerLoading::preloadGameData();
    gamescene::setCurrentLevel(_settings.startLevel);
    orvgames::ORVIAPHelper::getInstance()->_currentTheme = shape::themeOfLevel(_settings.startLevel);
    return gamescene::createScene();
}

void GameApp::setUpView()
{
    engine::Director* director = engine::Director::getInstance();
    // A view already set on the director is kept, and its own frame size is used below instead of
    // the one in the settings.
    if (!director->getView()) {
        director->setView(engine::View::create(kViewTitle, _settings.frameSize));
    }
    engine::View* view = director->getView();
    const engine::Size frame = view->getFrameSize();
    const engine::ResolutionPolicy policy = policyForFrame(frame);
    // Whichever policy the frame's shape names, the whole board stays in view: the frame around
    // the design area shows more of each screen's art instead of cropping the track or leaving bars.
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::EXPAND);
    director->setContentScaleRule(&GameApp::contentScaleForPixels);
    // The factor depends on the view's scale, which follows from the design resolution, so this
    // must come after setDesignResolutionSize.
    director->setContentScaleFactor(contentScaleForPixels(view->getScale()));
    engine::log("frame size: %.0f x %.0f, design size: %.0f x %.0f, policy: %s", frame.width, frame.height,
                kDesignWidth, kDesignHeight, policyName(policy));
}

void GameApp::startServices()
{
    if (!_settings.webApiBase.empty()) {
        orvgames::ORVHttpManager::setWebApiAddress(_settings.webApiBase);
    }
    if (!_settings.serviceHost.empty()) {
        orvgames::SocketThread::getInstance()->setHost(_settings.serviceHost);
        orvgames::SocketThread::getInstance()->setPort(_settings.servicePort);
    }
    const orvgames::LaunchArguments arguments =
        orvgames::glintrailLaunchArguments(orvgames::ORVHttpManager::getWebApiAddress());
    orvgames::ORVBridge::init(arguments);

    orvgames::ORVUserDefaultManager::init();
    powerups::handStocksToInventory();
    orvgames::ORVIAPHelper::init();
    PlayerSettings::load();
    if (_settings.colourSymbols) {
        PlayerSettings::showColourSymbolsForThisRun();
    }
    orvgames::ORVHttpManager* http = orvgames::ORVHttpManager::getInstance();
    http->init();
    http->setRevertListener(&GameApp::rebuildAfterUpdateTakenBack);

    orvgames::ORVUserDefaultManager* settings = orvgames::ORVUserDefaultManager::getInstance();
    if (!_settings.defaultPromotedPackage.empty() &&
        settings->getStringForKey("orv-key-of-dest-packagename", "").empty()) {
        settings->setStringForKey("orv-key-of-dest-packagename", _settings.defaultPromotedPackage);
    }
    settings->increaseAppOpengedTimes();
    engine::log("launch count: %d", settings->getAppOpengedTimes(false));

    engine::log("orientation: %s, version: %d", orvgames::ORVBridge::getID(kOrientationId).c_str(),
                orvgames::ORVBridge::getAppVersion());

    // The second launch argument is the web API's address with its fixed path.
    http->setVersionFileUrl(arguments[1].c_str());
    orvgames::ProtoLayer::getInstance()->setGameId(kProductName);

    // The network (and the TLS library's start-up, large and slow) waits until the first frame
    // is on screen.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this, updates = 0](float) mutable {
        // The first update runs before the first frame is drawn.
        if (++updates < 2) {
            return;
        }
        engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
        orvgames::ORVHttpManager::getInstance()->update(true);
        orvgames::ProtoLayer::getInstance()->getConfig();
        orvgames::ORVBridge::startBanner();
    });
}

void GameApp::rebuildAfterUpdateTakenBack()
{
    engine::log("GameApp: the update was taken back; the screens are built again from the pack in front");
    // Frames and pictures of the update that was taken back go; what the screens preloaded comes
    // again from the pack now in front, and a main menu on screen is built anew from it.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
    LayerLoading::preloadGameData();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // The menu may still be fading in.
    if (auto* transition = dynamic_cast<engine::TransitionScene*>(running)) {
        running = transition->getInScene();
    }
    if (running) {
        for (const auto& child : running->getChildren()) {
            if (dynamic_cast<LayerWelcome*>(child.get())) {
                director->replaceScene(LayerWelcome::scene());
                break;
            }
        }
    }
}

void GameApp::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    // Saved values are written out now, since the system may end a background process without
    // another call.
    engine::UserDefault::getInstance().flush();
    engine::log("GameApp: entered the background");
    // Music and effects belong to different objects, so both must be paused here and both resumed
    // in applicationWillEnterForeground.
    orvgames::ORVAudioManager::getInstance()->pauseBGSound();
    engine::AudioEngine::getInstance().pauseAllEffects();
}

void GameApp::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    engine::log("GameApp: back in the foreground");
    orvgames::ORVAudioManager::getInstance()->resumeBGSound();
    engine::AudioEngine::getInstance().resumeAllEffects();
}
