/*
 * Lets tests read which sounds the game asked for. SetUp puts a recording backend into the audio
 * engine, the audio manager reached through switchboard() is created anew for each test, and
 * effects() and music() list the requested paths by kind.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Base/ORVAudioManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "support/StoreFixture.h"

// A fresh installation whose sounds go to a recorder instead of a device.
class AudioFixture : public StoreFixture {
protected:
    using Kind = engine::AudioRequest::Kind;

    void SetUp() override
    {
        StoreFixture::SetUp();
        orvgames::ORVAudioManager::destroyInstance();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The pointer is taken before the move, which hands the recorder to the engine and empties
        // the local owner.
        recorder = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
    }
    void TearDown() override
    {
        orvgames::ORVAudioManager::destroyInstance();
        engine::AudioEngine::getInstance().setBackend(nullptr);
        StoreFixture::TearDown();
    }

    static orvgames::ORVAudioManager& switchboard() { return *orvgames::ORVAudioManager::getInstance(); }
    std::vector<std::string> effects() const { return recorder->pathsOf(Kind::PlayEffect); }
    std::vector<std::string> music() const { return recorder->pathsOf(Kind::PlayMusic); }

    // Not owned here, and of no use once TearDown has taken the backend out of the engine.
    engine::RecordingAudioBackend* recorder = nullptr;
};
