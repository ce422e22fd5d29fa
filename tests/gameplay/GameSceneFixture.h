#pragma once

#include <gtest/gtest.h>

#include "support/StoreFixture.h"

#include "gameplay/board/LevelManager.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/ScreenRoutes.h"

#include "Base/ORVAudioManager.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

// The whole game scene of one level on the headless host, with a fresh store, a seeded random
// generator and stand-in frames for the pictures whose size places something.
class GameSceneFixture : public StoreFixture {
protected:
    static constexpr float kPauseButtonWidth = 80.0f;
    static constexpr float kPauseButtonHeight = 60.0f;

    void SetUp() override
    {
        StoreFixture::SetUp();
        powerups::handStocksToInventory();
        engine::HeadlessHost::Options options;
        options.logToStderr = false;
        host = std::make_unique<engine::HeadlessHost>(options);
        engine::setRandomSeed(1);
        addStandInFrame("pausebtn1.png", kPauseButtonWidth, kPauseButtonHeight);
        addStandInFrame("pausebtn2.png", kPauseButtonWidth, kPauseButtonHeight);
        // The pause overlay, the shop, the result scenes and the backdrops, as the app sets them.
        screenroutes::install();
    }

    void TearDown() override
    {
        // The host goes first, while the level manager still exists. Draining the pool afterwards
        // releases objects left waiting there before the store is closed.
        host.reset();
        LevelManager::purgeLevelManager();
        engine::AutoreleasePool::getInstance().drain();
        StoreFixture::TearDown();
    }

    // Shows the game scene of `level` and lets it enter.
    GameLayer* play(int level)
    {
        // The purchase helper and the level manager each hold a level number. Both are set before
        // the scene is built, so that everything made for it agrees on the level.
        orvgames::ORVIAPHelper::getInstance()->currentLevel = level;
        LevelManager::sharedLevelManager()->currentLevel = level;
        engine::Scene* scene = GameLayer::scene();
        director()->runWithScene(scene);
        // One step lets the director enter the scene before the layer is looked up.
        host->step();
        for (const auto& child : scene->getChildren()) {
            if (auto* game = dynamic_cast<GameLayer*>(child.get())) {
                return game;
            }
        }
        return nullptr;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Gives null when there is no level manager, and does not make one, so tests can check that it
    // is gone.
    static LevelManager* manager() { return LevelManager::existingLevelManager(); }
    static bool inTransition()
    {
        // While a transition runs, the director's running scene is the transition itself, so its
        // type tells the two states apart.
        return dynamic_cast<engine::TransitionScene*>(director()->getRunningScene()) != nullptr;
    }
    bool logged(const std::string& text) const { return host->countLogLinesContaining(text) > 0; }

    static void addStandInFrame(const std::string& name, float width, float height)
    {
        const int w = static_cast<int>(width);
        const int h = static_cast<int>(height);
        // Four bytes a pixel, all 255, give an opaque white picture; the 80 by 60 button needs
        // 19200 bytes.
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 255);
        engine::Texture2D* texture = engine::Texture2D::createWithRGBA(w, h, pixels.data());
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, {0, 0, width, height}), name);
    }

    std::unique_ptr<engine::HeadlessHost> host;
};
