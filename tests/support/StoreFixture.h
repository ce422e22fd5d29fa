#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Base/ORVAudioManager.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TempDirectory.h"

// A fresh installation: an empty store in a temporary directory and none of the kit's singletons
// that hold stored values. Fixtures of running games derive from it and call its SetUp first and
// its TearDown last.
class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        dropSingletons();
        engine::UserDefault::setStorePath(temp / "UserDefault.db");
        // What the game writes beside its store (its recorded games) stays in the test's folder.
        _writableBefore = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(temp.path());
    }
    void TearDown() override
    {
        dropSingletons();
        engine::UserDefault::setStorePath("");
        engine::FileUtils::getInstance().setWritablePath(_writableBefore);
    }

    // What a quit and a new launch do: the engine store's shutdown flush, then nothing cached.
    void restart()
    {
        dropSingletons();
        engine::UserDefault::destroyInstance();
    }

    static engine::UserDefault& raw() { return engine::UserDefault::getInstance(); }
    static orvgames::ORVUserDefaultManager& settings() { return *orvgames::ORVUserDefaultManager::getInstance(); }

    TempDirectory temp;
    std::string _writableBefore;

    static void dropSingletons()
    {
        orvgames::ORVAudioManager::destroyInstance();
        orvgames::ORVIAPHelper::destroyInstance();
        orvgames::ORVUserDefaultManager::destroyInstance();
    }
};
