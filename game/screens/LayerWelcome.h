#pragma once

#include <string>

#include "Base/ORVBaseLayer.h"
#include "engine/base/Vec2.h"

namespace engine {
class FocusRing;
class MenuItem;
}  // namespace engine

// The main menu: Play, Shop, More games, the music and sound switches, invite and sign-in,
// over a layered background with fog and particles. The back key leaves the application.
class LayerWelcome : public orvgames::ORVBaseLayer {
public:
    static constexpr const char* kMusic = "sound/bg_welcome.mp3";
    static constexpr float kPlayFadeSeconds = 0.5f;
    // The daily board's button, under Play.
    static constexpr const char* kDailyText = "Daily";
    static constexpr engine::Vec2 kDailyOffset{15, -190};
    static constexpr int kShopZOrder = 600;
    static constexpr int kQuitBoxZOrder = 700;
    // Below the overlays, so an open shop covers the menu's focus too.
    static constexpr int kFocusZOrder = 590;

    static engine::Scene* scene();
    static LayerWelcome* create();
    // A line the host has the menu show along its foot (a page that cannot keep progress says
    // so); empty: none.
    static void setNotice(std::string text);
    bool init() override;
    void onEnter() override;

    void menuPlayCallback(engine::Ref* sender);
    void menuShopCallback(engine::Ref* sender);
    // Opens the settings panel over the menu.
    void menuSettingsCallback(engine::Ref* sender);
    void menuMoreCallback(engine::Ref* sender);
    void menuSoundCallBack(engine::Ref* sender);
    void menuBGSoundCallBack(engine::Ref* sender);
    void menuGoogleSignInCallback(engine::Ref* sender);
    void menuInviteCallback(engine::Ref* sender);

    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    engine::FocusRing* getFocusRing() const { return _focus; }

private:
    void addBackground();
    void addButtons();
    // A menu of its own for `item`, at `position`.
    void addSingleButton(engine::MenuItem* item, const engine::Vec2& position, int zOrder);
    void addNotice();
    void startPromotions();

    engine::FocusRing* _focus = nullptr;  // a child of this layer
};
