/*
 * Checks how a 1280 by 720 design area is fitted into frames of other shapes, and how a running
 * scene learns of a new frame size. The View turns frame and policy into a scale, and the Director
 * reports the visible size and origin in design units. A table drives the main test. The tests
 * drain the pool last, after the director, where it was given a view, has let go of it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/nodes/Scene.h"

namespace {

using namespace engine;

struct ResolutionCase {
    const char* name;
    Size frame;
    ResolutionPolicy policy;
    // NO_BORDER takes the larger of the two frame-to-design ratios, SHOW_ALL and EXPAND the
    // smaller. For 1024 by 768 the ratios are 0.8 and about 1.07, so SHOW_ALL gives 0.8.
    float scale;
    // The frame size divided by the scale, except for SHOW_ALL, which reports the whole design
    // area.
    Size visibleSize;
    // Lower left corner of an area centred on the design area: (1280 - 1080) / 2 = 100 for the
    // 1440 by 960 frame. It turns negative when EXPAND shows more than the design area.
    Vec2 visibleOrigin;
};

// Design area 1280 × 720 throughout.
const ResolutionCase kCases[] = {
    {"FullHdNoBorder", {1920, 1080}, ResolutionPolicy::NO_BORDER, 1.5f, {1280, 720}, {0, 0}},
    {"FourByThreeShowAll", {1024, 768}, ResolutionPolicy::SHOW_ALL, 0.8f, {1280, 720}, {0, 0}},
    {"ThreeByTwoNoBorder", {1440, 960}, ResolutionPolicy::NO_BORDER, 960.0f / 720, {1080, 720}, {100, 0}},
    {"PortraitNoBorder", {720, 1280}, ResolutionPolicy::NO_BORDER, 1280.0f / 720, {405, 720}, {437.5f, 0}},
    {"PortraitShowAll", {720, 1280}, ResolutionPolicy::SHOW_ALL, 720.0f / 1280, {1280, 720}, {0, 0}},
    {"TallNoBorderCropsHeight", {1280, 1024}, ResolutionPolicy::NO_BORDER, 1024.0f / 720, {900, 720}, {190, 0}},
    {"WideNoBorderCropsHeight", {2560, 1080}, ResolutionPolicy::NO_BORDER, 2, {1280, 540}, {0, 90}},
    // Expand: the whole design area always shows, the rest of the frame around it.
    {"WideExpandShowsMoreWidth", {2400, 1080}, ResolutionPolicy::EXPAND, 1.5f, {1600, 720}, {-160, 0}},
    {"FourByThreeExpandShowsMoreHeight", {1024, 768}, ResolutionPolicy::EXPAND, 0.8f, {1280, 960}, {0, -120}},
    {"FullHdExpandIsExact", {1920, 1080}, ResolutionPolicy::EXPAND, 1.5f, {1280, 720}, {0, 0}},
    {"PortraitExpand",
     {720, 1280},
     ResolutionPolicy::EXPAND,
     720.0f / 1280,
     {1280, 1280 * 1280.0f / 720},
     {0, 360 - 640 * 1280.0f / 720}},
};

class DesignResolution : public testing::TestWithParam<ResolutionCase> {};

TEST_P(DesignResolution, VisibleSizeAndOriginFollowThePolicy)
{
    const ResolutionCase& c = GetParam();
    View* view = View::create("test", c.frame);
    view->setDesignResolutionSize(1280, 720, c.policy);
    Director* director = Director::getInstance();
    director->setView(view);
    EXPECT_FLOAT_EQ(view->getScale(), c.scale);
    EXPECT_EQ(director->getWinSize(), (Size{1280, 720}));
    EXPECT_NEAR(director->getVisibleSize().width, c.visibleSize.width, 1e-3f);
    EXPECT_NEAR(director->getVisibleSize().height, c.visibleSize.height, 1e-3f);
    EXPECT_NEAR(director->getVisibleOrigin().x, c.visibleOrigin.x, 1e-3f);
    EXPECT_NEAR(director->getVisibleOrigin().y, c.visibleOrigin.y, 1e-3f);

    // The visible area's corners are the frame's corners.
    const Vec2 topLeft = view->convertFrameToDesign({0, 0});
    // Frame y runs down from the top and design y runs up, so the frame's lower right corner maps
    // to the lowest visible y.
    const Vec2 bottomRight = view->convertFrameToDesign({c.frame.width, c.frame.height});
    // With SHOW_ALL the frame can reach past the design area into the bars, so its corners need
    // not match.
    if (c.policy != ResolutionPolicy::SHOW_ALL) {
        EXPECT_NEAR(topLeft.x, c.visibleOrigin.x, 1e-2f);
        EXPECT_NEAR(topLeft.y, c.visibleOrigin.y + c.visibleSize.height, 1e-2f);
        EXPECT_NEAR(bottomRight.x, c.visibleOrigin.x + c.visibleSize.width, 1e-2f);
        EXPECT_NEAR(bottomRight.y, c.visibleOrigin.y, 1e-2f);
    }
    director->setView(nullptr);
    AutoreleasePool::getInstance().drain();
}

INSTANTIATE_TEST_SUITE_P(Frames, DesignResolution, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ResolutionCase>& testCase) {
                             // googletest accepts only letters, digits and underscores here, and
                             // the names must be unique.
                             return std::string(testCase.param.name);
                         });

TEST(DesignResolutionView, ShowAllCentresTheDesignAreaBetweenBars)
{
    View* view = View::create("test", {1024, 768});
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::SHOW_ALL);
    // At scale 0.8 the picture is 1024 by 576, which leaves (768 - 576) / 2 = 96 above and below.
    EXPECT_EQ(view->getViewportRect(), (Rect{0, 96, 1024, 576}));
    const Vec2 centre = view->convertFrameToDesign({512, 384});
    EXPECT_FLOAT_EQ(centre.x, 640);
    EXPECT_FLOAT_EQ(centre.y, 360);
    AutoreleasePool::getInstance().drain();
}

// Notes each re-fit and the visible size it saw.
class RefitProbe : public Node {
public:
    static RefitProbe* create() { return createWithInit<RefitProbe>(); }
    void onVisibleRectChanged() override { seen.push_back(Director::getInstance()->getVisibleSize()); }
    std::vector<Size> seen;
};

TEST(DesignResolutionView, ANewFrameSizeReFitsAndTellsEveryNodeOfTheRunningScene)
{
    Director* director = Director::getInstance();
    View* view = View::create("test", {1280, 720});
    view->setDesignResolutionSize(1280, 720, ResolutionPolicy::EXPAND);
    director->setView(view);
    Scene* scene = Scene::create();
    RefitProbe* parent = RefitProbe::create();
    RefitProbe* child = RefitProbe::create();
    parent->addChild(child);
    scene->addChild(parent);
    director->runWithScene(scene);
    // runWithScene() only queues the scene; it takes a frame before the scene runs and can be told
    // of a re-fit.
    director->mainLoop(0);

    director->setFrameSize({2400, 1080});
    director->setFrameSize({2400, 1080});  // the same again is no change
    director->setFrameSize({1024, 768});
    // 2400 by 1080 at scale 1.5 gives 1600 by 720, and 1024 by 768 at 0.8 gives 1280 by 960.
    const std::vector<Size> expected{{1600, 720}, {1280, 960}};
    EXPECT_EQ(parent->seen, expected);
    EXPECT_EQ(child->seen, expected);
    director->purge();
    director->setView(nullptr);
    AutoreleasePool::getInstance().drain();
}

}  // namespace
