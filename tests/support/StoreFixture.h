#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Base/ORVAudioManager.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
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
    }
    void TearDown() override
    {
        dropSingletons();
        engine::UserDefault::setStorePath("");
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

    static void dropSingletons()
    {
        orvgames::ORVAudioManager::destroyInstance();
        orvgames::ORVIAPHelper::destroyInstance();
        orvgames::ORVUserDefaultManager::destroyInstance();
    }
};
