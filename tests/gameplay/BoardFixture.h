#pragma once

#include "ChainSetup.h"
#include "GameplayFixture.h"

#include "BallInvariants.h"
#include "gameplay/board/Shooter.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backends/headless/HeadlessHost.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A level on the headless host: touches on the board reach the game scene's handler, sounds
// are recorded.
class BoardFixture : public GameplayFixture {
protected:
    void SetUp() override
    {
        engine::HeadlessHost::Options options;
        options.logToStderr = false;
        host = std::make_unique<engine::HeadlessHost>(options);
        GameplayFixture::SetUp();
    }
    void TearDown() override
    {
        GameplayFixture::TearDown();
        host.reset();
    }

    // Board touches go to the game scene's own handler, which aims and fires the launcher.
    void listenToBoard()
    {
        layer->setTouchEnabled(true);
        layer->setSwallowsTouches(false);
    }

    // A level past its guide and roll-in start: the launcher may fire.
    LevelManager* playing(int level)
    {
        LevelManager* lm = startLevel(level);
        listenToBoard();
        host->runUntil([lm] { return lm->shooter->canShoot; }, 2000);
        return lm;
    }

    // Level `level`'s track with a still chain of `types` at `at` (rear first): nothing rolls,
    // but the flying-ball check runs.
    LevelManager* withChain(int level, const std::vector<int>& at, const std::vector<BallType>& types)
    {
        LevelManager* lm = manager(level);
        lm->initLevelData();
        lm->initBall(layer);
        lm->initShooter(layer);
        chainsetup::layChain(lm, layer, at, types);
        listenToBoard();
        return lm;
    }

    // A chain ball turned into a function ball that keeps its colour.
    static Ball* withFunction(LevelManager* lm, int index, BallType function)
    {
        MyNode* node = lm->chain->first();
        for (int i = 0; i < index; ++i) {
            node = node->next;
        }
        node->ball->resetBallType(function);
        return node->ball;
    }

    // A ball of `type` (a colour, or 0 with `function`) flying at curve position `at`, found by
    // the next flying-ball check; the slide then runs.
    Ball* fireAt(LevelManager* lm, int at, BallType type, BallType function = kBallTypeNone)
    {
        Ball* ball = chainsetup::flyAt(lm, layer, at, type, function);
        host->step(15);
        return ball;
    }

    static std::vector<BallType> types(LevelManager* lm) { return chainsetup::types(lm); }

    std::size_t played(const std::string& sound) const
    {
        const std::vector<std::string> paths = host->getAudio().pathsOf(engine::AudioRequest::Kind::PlayEffect);
        return static_cast<std::size_t>(std::count_if(paths.begin(), paths.end(), [&](const std::string& path) {
            return path.find(sound) != std::string::npos;
        }));
    }

    void expectSound(const std::string& sound) const { EXPECT_GT(played(sound), 0u) << sound; }

    std::unique_ptr<engine::HeadlessHost> host;
};
