/*
 * Gives promotion tests a stage to show things on and a place for the pictures they load. SetUp
 * adds both to what the bridge fixture prepares, and tests then write pictures of a chosen size or
 * take the same PNG bytes as text. TearDown removes the promotion singletons first, then the
 * stage, and leaves the base fixture to the end.
 */
#pragma once

#include <memory>
#include <string>

#include "Promotion/ORVIconList.h"
#include "Promotion/ORVInterstitial.h"
#include "Promotion/ORVPopupBox.h"
#include "engine/nodes/Layer.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/UiStage.h"
#include "promotion/BridgeFixture.h"

// A bridge test with a running 1280 x 720 screen (a layer with key input on) and a picture
// directory first in the search paths.
class PromotionStageTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // The closing slash is needed because writePicture appends the bare file name to this
        // string.
        pictures = directory.path() + "/pictures/";
        engine::FileUtils::getInstance().createDirectory(pictures);
        engine::FileUtils::getInstance().setSearchPaths({pictures});
        stage = std::make_unique<enginetest::UiStage>(engine::Size{1280, 720});
        screen = engine::Layer::create();
        screen->setKeypadEnabled(true);
        stage->scene()->addChild(screen);
        stage->step();
    }

    void TearDown() override
    {
        // The singletons go while the stage still stands, so their clean-up never runs after it is
        // gone.
        orvgames::ORVIconList::destroyInstance();
        orvgames::ORVInterstitial::destroyInstance();
        orvgames::ORVPopupBox::destroyInstance();
        stage.reset();
        engine::FileUtils::getInstance().setSearchPaths({});
        BridgeTest::TearDown();
    }

    // A plain picture of that size in the picture directory.
    void writePicture(const std::string& name, int width, int height) const
    {
        engine::FileUtils::getInstance().writeDataToFile(png(width, height), pictures + name);
    }

    static engine::Data png(int width, int height)
    {
        return enginetest::makeSolidPng(width, height, {200, 120, 40, 255});
    }
    static std::string pngText(int width, int height)
    {
        engine::Data data = png(width, height);
        // The length is passed explicitly because PNG data holds zero bytes, at which a plain C
        // string would end.
        return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize());
    }

    std::string pictures;
    std::unique_ptr<enginetest::UiStage> stage;
    engine::Layer* screen = nullptr;
};
