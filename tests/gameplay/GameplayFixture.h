#pragma once

#include <gtest/gtest.h>

#include "support/StoreFixture.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/GameLayer.h"

#include "Base/ORVAudioManager.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"

#include <algorithm>
#include <string>
#include <vector>

// A running game scene with its layer, a fresh store and a seeded random generator; log lines
// are captured. The level manager is made (not started) for the chosen level.
class GameplayFixture : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        powerups::handStocksToInventory();
        engine::setLogToStderr(false);
        sink = engine::addLogSink([this](const std::string& line) { lines.push_back(line); });
        engine::setRandomSeed(20261223);
        director()->setWinSize({1280.0f, 720.0f});
        scene = engine::Scene::create();
        layer = GameLayer::createBoard();
        scene->addChild(layer);
        director()->runWithScene(scene);
        frame();
    }

    void TearDown() override
    {
        // The level manager goes first, while the layer it points to still exists. The two
        // references are then let go before the pool is drained, so that nothing here keeps the
        // scene alive.
        LevelManager::purgeLevelManager();
        director()->purge();
        layer = nullptr;
        scene = nullptr;
        engine::AutoreleasePool::getInstance().drain();
        engine::removeLogSink(sink);
        engine::setLogToStderr(true);
        StoreFixture::TearDown();
    }

    // The level manager for `level`, its layer set, nothing started.
    LevelManager* manager(int level)
    {
        orvgames::ORVIAPHelper::getInstance()->currentLevel = level;
        LevelManager* lm = LevelManager::sharedLevelManager();
        lm->resetData();
        lm->attachScene(layer);
        return lm;
    }
    LevelManager* startLevel(int level)
    {
        LevelManager* lm = manager(level);
        lm->initLevel();
        return lm;
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frame() { director()->mainLoop(1.0f / 60.0f); }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            frame();
        }
    }

    int countLines(const std::string& text) const
    {
        // Counts lines equal to the whole text, unlike logged, which accepts a line that merely
        // begins with it.
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    bool logged(const std::string& prefix) const
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    static std::vector<int> positions(DLinkList* list)
    {
        std::vector<int> result;
        // The order runs from the first node to the last, so a test can compare the result with a
        // list directly.
        for (MyNode* node = list->first(); node; node = node->next) {
            result.push_back(node->ball->positionInCurve);
        }
        return result;
    }

    // Owning references keep the scene and layer alive between frames, whatever the director and
    // the pool release.
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<GameLayer> layer;
    std::vector<std::string> lines;
    int sink = 0;
};
