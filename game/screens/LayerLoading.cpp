#include "screens/LayerLoading.h"

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "screens/LevelSelectLayer.h"
#include "screens/Navigation.h"
#include "screens/ScreenKit.h"

engine::Scene* LayerLoading::scene()
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create({255, 255, 255, 255}));
    if (LayerLoading* layer = create()) {
        scene->addChild(layer);
    }
    return scene;
}

LayerLoading* LayerLoading::create()
{
    return engine::createWithInit<LayerLoading>();
}

bool LayerLoading::init()
{
    if (!ORVBaseLayer::init()) {
        return false;
    }
    engine::Sprite* logo = engine::Sprite::createOrEmpty("logo.png");
    // Only this screen shows it, and only in its window: its pixels need not stay beside the
    // upload.
    if (engine::Texture2D* texture = logo->getTexture()) {
        texture->releasePixelsOnceUploaded();
    }
    logo->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    logo->setPosition(_visibleCenter);
    addChild(logo, 0);

    // The logo shows first; the pictures and the music load on the next frame, while it is on
    // screen.
    LevelSelectLayer::loadLevelInfo();
    scheduleUpdate();
    scheduleOnce(&LayerLoading::enterNextScene, kShowSeconds);
    return true;
}

void LayerLoading::update(float)
{
    // The first update runs before the first frame is drawn.
    if (++_updates == 2) {
        unscheduleUpdate();
        preloadMedia();
    }
}

void LayerLoading::preloadGameData()
{
    LevelSelectLayer::loadLevelInfo();
    preloadMedia();
}

void LayerLoading::preloadMedia()
{
    // The three sheets decode side by side; each is taken as the frames of its sheet ask for it.
    engine::TextureCache::getInstance()->decodeInBackground({"balls.png", "accessory.png", "pausebg.png"});
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("balls.plist");
    frames->addSpriteFramesWithFile("accessory.plist");
    frames->addSpriteFramesWithFile("pausebg.plist");
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.preloadBackgroundMusic("sound/bg_gameplay.mp3");
    audio.preloadBackgroundMusic("sound/bg_welcome.mp3");
}

void LayerLoading::enterNextScene(float)
{
    // A first frame that took the whole second: the menus still find everything loaded.
    if (_updates < 2) {
        _updates = 2;
        unscheduleUpdate();
        preloadMedia();
    }
    screenkit::fadeTo(Navigation::to().mainMenu(), kFadeSeconds);
}
