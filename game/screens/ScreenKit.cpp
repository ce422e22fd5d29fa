#include "screens/ScreenKit.h"

#include "Base/ORVAudioManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/MenuItemToggle.h"

namespace screenkit {

engine::MenuItemSprite* frameButton(const std::string& normal, const std::string& pressed,
                                    engine::MenuItem::Callback callback)
{
    return engine::MenuItemSprite::create(engine::Sprite::createWithSpriteFrameNameOrEmpty(normal),
                                          engine::Sprite::createWithSpriteFrameNameOrEmpty(pressed),
                                          std::move(callback));
}

engine::MenuItemToggle* soundSwitch(const char* on, const char* onPressed, const char* off, const char* offPressed,
                                    bool muted, engine::MenuItem::Callback callback)
{
    engine::MenuItem* onItem = frameButton(on, onPressed, nullptr);
    engine::MenuItem* offItem = frameButton(off, offPressed, nullptr);
    return muted ? engine::MenuItemToggle::createWithCallback(std::move(callback), offItem, onItem)
                 : engine::MenuItemToggle::createWithCallback(std::move(callback), onItem, offItem);
}

void fadeTo(engine::Scene* scene, float seconds)
{
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, scene));
}

engine::Scene* sceneWith(engine::Node* layer)
{
    engine::Scene* scene = engine::Scene::create();
    if (layer) {
        scene->addChild(layer);
    }
    return scene;
}

void playClick()
{
    orvgames::ORVAudioManager::getInstance()->playSound(kClickSound);
}

void flipSound()
{
    orvgames::ORVAudioManager* audio = orvgames::ORVAudioManager::getInstance();
    if (audio->isSoundMuted()) {
        audio->enableSound();
    } else {
        audio->disableSound();
    }
}

void flipMusic(const char* track)
{
    orvgames::ORVAudioManager* audio = orvgames::ORVAudioManager::getInstance();
    if (audio->isBGSoundMuted()) {
        audio->enableBGSound(track);
    } else {
        audio->disableBGSound();
    }
}

void logKeyPressed(engine::EventKeyboard::KeyCode key)
{
    engine::log("onKeyPressed! code=%d", static_cast<int>(key));
}

void logKeyReleased(engine::EventKeyboard::KeyCode key)
{
    engine::log("onKeyReleased! code=%d", static_cast<int>(key));
}

}  // namespace screenkit
