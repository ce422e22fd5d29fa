/*
 * Draws small scenes and checks the colours that end up on the canvas, so placement, rotation,
 * tint, opacity, blending and draw order are tested by their visible result. The usual path is a
 * SceneCanvas, sprites added to its scene, a draw() call, then samples taken with at() in scene
 * coordinates, y up. The first cases build their textures in memory; the SpriteSheetTest cases go
 * through files, the texture cache and the frame cache, whose shared state is emptied afterwards.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

#include "RenderTestSupport.h"
#include "SheetFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using engine::Color4B;
using engine::Sprite;
using engine::Vec2;

namespace {

// What at() gives where nothing was drawn: the opaque canvas background.
constexpr Color4B kBlack{0, 0, 0, 255};

// 20 x 10: the left half green, the right half blue.
engine::Texture2D* twoTone()
{
    return engine::Texture2D::createWithData(
        enginetest::makePng(20, 10,
                            [](int x, int) { return x < 10 ? Color4B(0, 255, 0, 255) : Color4B(0, 0, 255, 255); }),
        "twotone.png");
}

// A solid picture of one grey level. With the default 255 a tint comes out as the tint itself.
engine::Texture2D* white(int w, int h, std::uint8_t grey = 255)
{
    return engine::Texture2D::createWithData(enginetest::makeSolidPng(w, h, {grey, grey, grey, 255}), "white.png");
}

// The 20 x 10 picture is 40 x 20 at scale 2 and, once turned, covers x 90..110 and y 80..120. The
// green left half ends up on top, at y 100..120, and the blue one below it.
TEST(Sprite, RotatedScaledSpriteLandsWhereItsTransformSays)
{
    enginetest::SceneCanvas view(200, 200);
    Sprite* sprite = Sprite::createWithTexture(twoTone());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(20, 10));
    sprite->setPosition(100, 100);
    sprite->setScale(2.0f);
    // Clockwise: the picture's right end now points down.
    sprite->setRotation(90.0f);
    view.scene()->addChild(sprite);
    view.draw();
    EXPECT_COLOR_NEAR(view.at(100, 115), Color4B(0, 255, 0, 255));
    EXPECT_COLOR_NEAR(view.at(100, 85), Color4B(0, 0, 255, 255));
    EXPECT_COLOR_NEAR(view.at(100, 145), kBlack);  // 40 long: 80..120
    EXPECT_COLOR_NEAR(view.at(115, 100), kBlack);  // 20 wide: 90..110
    EXPECT_COLOR_NEAR(view.at(105, 110), Color4B(0, 255, 0, 255));
}

// White times the tint gives the tint. White at opacity 128 over black gives 255 * 128 / 255 = 128
// in each colour channel, while the canvas stays opaque.
TEST(Sprite, TintMultipliesAndOpacityFades)
{
    enginetest::SceneCanvas view(100, 100);
    Sprite* tinted = Sprite::createWithTexture(white(20, 20));
    tinted->setPosition(25, 50);
    tinted->setColor({255, 34, 119});
    Sprite* faded = Sprite::createWithTexture(white(20, 20));
    faded->setPosition(75, 50);
    faded->setOpacity(128);
    view.scene()->addChild(tinted);
    view.scene()->addChild(faded);
    view.draw();
    EXPECT_COLOR_NEAR(view.at(25, 50), Color4B(255, 34, 119, 255));
    EXPECT_COLOR_NEAR(view.at(75, 50), Color4B(128, 128, 128, 255));
}

// For an anchor (ax, ay) the expected lower-left corner is (50 - 20 * ax, 50 - 10 * ay), so (1, 1)
// gives (30, 40).
TEST(Sprite, AnchorPointPicksThePointPlacedAtThePosition)
{
    const struct {
        Vec2 anchor;
        float left, bottom;
    } cases[] = {{{0, 0}, 50, 50}, {{0.5f, 0.5f}, 40, 45}, {{1, 1}, 30, 40}, {{1, 0}, 30, 50}};
    for (const auto& c : cases) {
        enginetest::SceneCanvas view(100, 100);
        Sprite* sprite = Sprite::createWithTexture(white(20, 10));
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(50, 50);
        view.scene()->addChild(sprite);
        view.draw();
        const Color4B on{255, 255, 255, 255};
        // Two points one unit inside opposite corners, then two points two units outside the left
        // and top edges, so a shift of two units along either axis fails.
        EXPECT_COLOR_NEAR(view.at(c.left + 1, c.bottom + 1), on) << "anchor " << c.anchor.x << "," << c.anchor.y;
        EXPECT_COLOR_NEAR(view.at(c.left + 19, c.bottom + 9), on) << "anchor " << c.anchor.x << "," << c.anchor.y;
        EXPECT_COLOR_NEAR(view.at(c.left - 2, c.bottom + 5), kBlack) << "anchor " << c.anchor.x << "," << c.anchor.y;
        EXPECT_COLOR_NEAR(view.at(c.left + 5, c.bottom + 12), kBlack) << "anchor " << c.anchor.x << "," << c.anchor.y;
    }
}

// The child of the cascading node shows 128 * 64 / 255, about 32. The other child keeps its own
// full opacity although its parent is set to 64 as well.
TEST(Sprite, OpacityCascadesOnlyWhenTheParentSaysSo)
{
    enginetest::SceneCanvas view(100, 100);
    engine::Node* cascading = engine::Node::create();
    cascading->setCascadeOpacityEnabled(true);
    engine::Node* plain = engine::Node::create();
    view.scene()->addChild(cascading);
    view.scene()->addChild(plain);
    Sprite* a = Sprite::createWithTexture(white(20, 20));
    a->setPosition(25, 50);
    Sprite* b = Sprite::createWithTexture(white(20, 20));
    b->setPosition(75, 50);
    cascading->addChild(a);
    plain->addChild(b);
    // The opacities are set once the children are attached, so the parent's value has to reach
    // existing children, and the child's later change must not discard it.
    cascading->setOpacity(64);
    plain->setOpacity(64);
    a->setOpacity(128);
    view.draw();
    EXPECT_COLOR_NEAR(view.at(25, 50), Color4B(32, 32, 32, 255));
    EXPECT_COLOR_NEAR(view.at(75, 50), Color4B(255, 255, 255, 255));
}

// Over a base of 100, an opaque 80 replaces it and gives 80, while additive blending gives 100 +
// 80 = 180. The sum stays below 255, so clamping cannot hide a wrong factor.
TEST(Sprite, AdditiveBlendingBrightens)
{
    enginetest::SceneCanvas view(100, 100);
    Sprite* base = Sprite::createWithTexture(white(100, 100, 100));
    // Anchored at its corner and left at the default position, the base covers the whole canvas.
    // It is added first so that it draws below the other two.
    base->setAnchorPoint({0, 0});
    Sprite* normal = Sprite::createWithTexture(white(20, 20, 80));
    normal->setPosition(25, 50);
    Sprite* additive = Sprite::createWithTexture(white(20, 20, 80));
    additive->setPosition(75, 50);
    additive->setBlendFunc(engine::BlendFunc::ADDITIVE);
    view.scene()->addChild(base);
    view.scene()->addChild(normal);
    view.scene()->addChild(additive);
    view.draw();
    EXPECT_COLOR_NEAR(view.at(25, 50), Color4B(80, 80, 80, 255));
    EXPECT_COLOR_NEAR(view.at(75, 50), Color4B(180, 180, 180, 255));
    EXPECT_COLOR_NEAR(view.at(5, 5), Color4B(100, 100, 100, 255));
}

// Child positions count from the parent's lower-left corner. The parent spans 30..70 both ways, so
// (20, 20) is (50, 50) on the canvas; the green bar spans x 20..80 and y 45..55, the blue square
// 45..55 both ways.
TEST(Sprite, ChildrenBelowZeroDrawBehindTheirParentAndHiddenNodesNotAtAll)
{
    enginetest::SceneCanvas view(100, 100);
    Sprite* parent = Sprite::createWithTexture(white(40, 40));
    parent->setColor({255, 0, 0});
    parent->setPosition(50, 50);
    Sprite* behind = Sprite::createWithTexture(white(60, 10));
    behind->setColor({0, 255, 0});
    behind->setPosition(20, 20);
    Sprite* front = Sprite::createWithTexture(white(10, 10));
    front->setColor({0, 0, 255});
    front->setPosition(20, 20);
    Sprite* hidden = Sprite::createWithTexture(white(10, 10));
    // If drawn, it would show as white over 30..40 both ways, on top of the parent.
    hidden->setPosition(5, 5);
    hidden->setVisible(false);
    // The calls are not in z order, so the result depends on the z values: -1 draws before the
    // parent, 1 after it.
    parent->addChild(front, 1);
    parent->addChild(behind, -1);
    parent->addChild(hidden, 2);
    view.scene()->addChild(parent);
    view.draw();
    EXPECT_COLOR_NEAR(view.at(50, 50), Color4B(0, 0, 255, 255));  // front covers the parent
    EXPECT_COLOR_NEAR(view.at(60, 50), Color4B(255, 0, 0, 255));  // parent covers the green bar
    EXPECT_COLOR_NEAR(view.at(25, 50), Color4B(0, 255, 0, 255));  // the bar sticks out left
    EXPECT_COLOR_NEAR(view.at(35, 35), Color4B(255, 0, 0, 255));  // nothing of the hidden one
}

// The second layer is given no size and still covers the point beyond the 50 wide one. Half white
// over blue gives (128, 128, 255), and over the black background 128 in each colour channel.
TEST(Sprite, LayerColorFillsItsContentWithColourAndOpacity)
{
    enginetest::SceneCanvas view(100, 100);
    engine::LayerColor* layer = engine::LayerColor::create({0, 0, 255, 255}, 50, 100);
    engine::LayerColor* shade = engine::LayerColor::create({255, 255, 255, 128});
    view.scene()->addChild(layer);
    view.scene()->addChild(shade);
    view.draw();
    EXPECT_COLOR_NEAR(view.at(25, 50), Color4B(128, 128, 255, 255));
    EXPECT_COLOR_NEAR(view.at(75, 50), Color4B(128, 128, 128, 255));
}

// A 24 x 16 picture with a soft blob off its centre, stored whole and, as the sheet generator
// stores it, trimmed to the blob and a transparent unit round it: the part at (13, 2) of 10 x 8
// (grown to an even difference in width), offset (6, 2) from the centre, y up.
TEST(Sprite, ATrimmedFrameDrawsTheSamePixelsAsTheWholeOne)
{
    // Each texel of the 5 x 4 core has its own colour, green running 40..200 with u and blue
    // 60..240 with v, so a shift by one texel shows. With the half transparent ring the blob is 7
    // x 6.
    const auto blob = [](int u, int v) {
        if (u >= 15 && u <= 19 && v >= 4 && v <= 7)
            return Color4B(250, static_cast<std::uint8_t>(40 * (u - 14)), static_cast<std::uint8_t>(60 * (v - 3)), 255);
        if (u >= 14 && u <= 20 && v >= 3 && v <= 8)
            return Color4B(200, 220, 40, 128);
        return Color4B(0, 0, 0, 0);
    };
    engine::Texture2D* texture =
        engine::Texture2D::createWithData(enginetest::makePng(64, 32,
                                                              [&](int x, int y) {
                                                                  if (x < 24 && y < 16)
                                                                      return blob(x, y);
                                                                  // The trimmed copy: atlas x 32..41 holds u 13..22,
                                                                  // while rows 2..9 need no shift because the part
                                                                  // starts at the same height in both copies.
                                                                  if (x >= 32 && x < 42 && y >= 2 && y < 10)
                                                                      return blob(x - 32 + 13, y);
                                                                  return Color4B(0, 0, 0, 0);
                                                              }),
                                          "blob.png");
    ASSERT_TRUE(texture);
    // From the top left, the part's centre is (13 + 5, 2 + 4) = (18, 6) and the picture's is (12,
    // 8), so the offset is 6 to the right and 2 up.
    const std::string plist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict>
<key>whole.png</key><dict><key>frame</key><string>{{0,0},{24,16}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{24,16}}</string><key>sourceSize</key><string>{24,16}</string></dict>
<key>trimmed.png</key><dict><key>frame</key><string>{{32,2},{10,8}}</string><key>offset</key><string>{6,2}</string>
<key>rotated</key><false/><key>sourceColorRect</key><string>{{13,2},{10,8}}</string><key>sourceSize</key><string>{24,16}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>{64,32}</string></dict></dict></plist>)";
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithContents(plist, texture, "blob.plist"));

    // Compared at the centre of every texel of the picture, drawn at least 3 times its size: the
    // software renderer snaps corners and samples at pixel corners, so a pixel on a texel's edge
    // may take either texel, however the quad runs. Mirrored quads are left out: that renderer
    // shifts a mirrored quad's texels by a column that depends on its texture area, trimmed or
    // not, and the game mirrors only whole pictures (Backdrop's copies, the fog).
    struct Case {
        const char* what;
        float scale;
        Vec2 anchor;
    };
    const Case cases[] = {
        {"scaled from its corner", 3.0f, {0.0f, 0.0f}},
        {"from its centre", 4.0f, {0.5f, 0.5f}},
        {"from a point off its centre", 3.0f, {0.25f, 0.75f}},
        {"from its far corner", 5.0f, {1.0f, 1.0f}},
    };
    const Vec2 position{130.3f, 90.6f};  // every case wholly on the canvas
    for (const Case& c : cases) {
        // Samples of the whole frame go to index 0 and those of the trimmed one to index 1, in the
        // same order, so they can be compared one by one.
        std::vector<Color4B> seen[2];
        for (int i = 0; i < 2; ++i) {
            enginetest::SceneCanvas view(260, 180);
            Sprite* sprite = Sprite::createWithSpriteFrameName(i == 0 ? "whole.png" : "trimmed.png");
            ASSERT_TRUE(sprite);
            // Both frames report the untrimmed size, so an anchor means the same point in either.
            EXPECT_EQ(sprite->getContentSize(), engine::Size(24, 16)) << c.what;
            sprite->setAnchorPoint(c.anchor);
            sprite->setPosition(position);
            sprite->setScale(c.scale);
            view.scene()->addChild(sprite);
            view.draw();
            // Lower-left corner of the untrimmed picture on the canvas. For the centre anchor at
            // scale 4 it is (130.3 - 48, 90.6 - 32) = (82.3, 58.6).
            const Vec2 corner{position.x - c.anchor.x * 24 * c.scale, position.y - c.anchor.y * 16 * c.scale};
            // Starting at a half puts the samples at texel centres, 24 * 16 = 384 per drawing.
            // Here v counts from the bottom, so the row in the failure message does too.
            for (float v = 0.5f; v < 16; ++v) {
                for (float u = 0.5f; u < 24; ++u)
                    seen[i].push_back(view.at(corner.x + c.scale * u, corner.y + c.scale * v));
            }
        }
        // Guards against two blank canvases, which would compare equal: the whole frame must give
        // 42 samples with some red, which the core and the ring both have.
        int lit = 0;
        for (std::size_t t = 0; t < seen[0].size(); ++t) {
            lit += seen[0][t].r > 0;
            EXPECT_COLOR_NEAR(seen[1][t], seen[0][t]) << c.what << ", texel " << t % 24 << "," << t / 24;
        }
        EXPECT_EQ(lit, 7 * 6) << c.what;  // the blob and its ring
    }
    // This case has no fixture to tear down after it, so it empties the shared caches itself.
    cache->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

// Starts a case with the sheet's frames already cached, so sprites can be made by frame name
// alone.
class SpriteSheetTest : public ::testing::Test {
protected:
    // The search paths have to be set before the sheet is added, since its plist and its picture
    // lie in different directories.
    void SetUp() override
    {
        dir = temp.path() + "/";
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(engine::FileUtils::getInstance().writeDataToFile(sheetfixture::sheetPng(), dir + "sheet.png"));
        engine::FileUtils::getInstance().setSearchPaths({dir, sheetfixture::fixturesDir()});
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    }
    // The search paths are reset because they name this case's own directory. Draining comes after
    // the caches are emptied, so that the pool's references are the later ones to go.
    void TearDown() override
    {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::AutoreleasePool::getInstance().drain();
    }

    // A frame drawn 4 times its size with its lower-left corner at `corner`.
    static Sprite* place(enginetest::SceneCanvas& view, const char* name, Vec2 corner)
    {
        Sprite* sprite = Sprite::createWithSpriteFrameName(name);
        // Not an ASSERT, because gtest allows those in void functions only. On failure the result
        // is null and nothing is added to the scene.
        EXPECT_TRUE(sprite) << name;
        if (sprite) {
            sprite->setAnchorPoint({0, 0});
            sprite->setScale(4.0f);
            sprite->setPosition(corner);
            view.scene()->addChild(sprite);
        }
        return sprite;
    }

    TempDirectory temp;  // one per test: ctest runs the cases side by side
    std::string dir;
};

TEST_F(SpriteSheetTest, EveryFrameDrawsUprightAtItsPlace)
{
    enginetest::SceneCanvas view(300, 200);
    // Upright picture point (u, v) from the top left, drawn at 4x from a corner: design point.
    auto point = [](Vec2 corner, float height, float u, float v) {
        // Picture rows count down while the canvas counts up, hence height - v. For (2, 2) of
        // plain.png at (10, 10) this gives x = 10 + 4 * 2.5 = 20 and y = 10 + 4 * 13.5 = 64.
        return Vec2{corner.x + 4 * (u + 0.5f), corner.y + 4 * (height - v - 0.5f)};
    };
    const Vec2 plainAt{10, 10}, rotatedAt{100, 10}, trimmedAt{10, 100}, rotrimAt{180, 100};
    place(view, "plain.png", plainAt);
    place(view, "rotated.png", rotatedAt);
    Sprite* trimmed = place(view, "trimmed.png", trimmedAt);
    Sprite* rotrim = place(view, "rotrim.png", rotrimAt);
    view.draw();

    // One point in each colour quadrant, so a wrong turn or a mirrored picture swaps colours and
    // fails.
    for (const auto& [u, v] : {std::pair{2, 2}, {13, 2}, {2, 13}, {13, 13}}) {
        const Vec2 p = point(plainAt, 16, static_cast<float>(u), static_cast<float>(v));
        EXPECT_COLOR_NEAR(view.at(p.x, p.y), sheetfixture::plain(u, v)) << "plain " << u << "," << v;
    }
    for (const auto& [u, v] : {std::pair{2, 1}, {13, 1}, {2, 6}, {13, 6}}) {
        const Vec2 p = point(rotatedAt, 8, static_cast<float>(u), static_cast<float>(v));
        EXPECT_COLOR_NEAR(view.at(p.x, p.y), sheetfixture::rotated(u, v)) << "rotated " << u << "," << v;
    }
    // Trimmed: content is the untrimmed 32 x 32; the 8 x 8 picture sits at (16, 8) of it (y up).
    EXPECT_EQ(trimmed->getContentSize(), engine::Size(32, 32));
    // (20, 12) is the middle of the picture. The next two points lie left of it and below it, in
    // the trimmed border, where the background stays.
    EXPECT_COLOR_NEAR(view.at(trimmedAt.x + 4 * 20, trimmedAt.y + 4 * 12), sheetfixture::kCyan);
    EXPECT_COLOR_NEAR(view.at(trimmedAt.x + 4 * 12, trimmedAt.y + 4 * 12), kBlack);
    EXPECT_COLOR_NEAR(view.at(trimmedAt.x + 4 * 20, trimmedAt.y + 4 * 4), kBlack);
    // Rotated and trimmed: 12 x 6 at (2, 10) inside 20 x 20.
    EXPECT_EQ(rotrim->getContentSize(), engine::Size(20, 20));
    // The picture spans x 2..14 and y 10..16 of its content, and its colours meet at x = 2 + 6 =
    // 8. Of the two black points, x = 1 is left of it and y = 17 above it.
    EXPECT_COLOR_NEAR(view.at(rotrimAt.x + 4 * 4.5f, rotrimAt.y + 4 * 13), sheetfixture::kMagenta);
    EXPECT_COLOR_NEAR(view.at(rotrimAt.x + 4 * 11.5f, rotrimAt.y + 4 * 13), sheetfixture::kOrange);
    EXPECT_COLOR_NEAR(view.at(rotrimAt.x + 4 * 1, rotrimAt.y + 4 * 13), kBlack);
    EXPECT_COLOR_NEAR(view.at(rotrimAt.x + 4 * 8, rotrimAt.y + 4 * 17), kBlack);
}

// The mirror works on the upright picture: u = 2 goes to 15 - 2 = 13 in the same row. Mirroring
// the stored columns of this turned frame would swap rows instead and show yellow at the first
// point.
TEST_F(SpriteSheetTest, FlippingMirrorsTheFrameInPlace)
{
    enginetest::SceneCanvas view(200, 100);
    Sprite* sprite = place(view, "rotated.png", {10, 10});
    sprite->setFlippedX(true);
    view.draw();
    // Upright (2, 1) is red; flipped it shows at (13, 1).
    EXPECT_COLOR_NEAR(view.at(10 + 4 * 13.5f, 10 + 4 * 6.5f), sheetfixture::kRed);
    EXPECT_COLOR_NEAR(view.at(10 + 4 * 2.5f, 10 + 4 * 6.5f), sheetfixture::kGreen);
}

// A sprite without a frame is valid and can join a scene; it gets its picture later, by frame
// name.
TEST_F(SpriteSheetTest, FramesSwapAndTheEmptySpriteDrawsNothing)
{
    enginetest::SceneCanvas view(100, 100);
    Sprite* sprite = Sprite::create();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getSpriteFrame(), nullptr);
    sprite->setPosition(50, 50);
    view.scene()->addChild(sprite);
    view.draw();
    EXPECT_COLOR_NEAR(view.at(50, 50), kBlack);
    // The position stays, but the content is now 32 x 32 and centred on it, so the picture's
    // middle (20, 12) falls on (58, 42) at scale 2.
    sprite->setSpriteFrame("trimmed.png");
    sprite->setScale(2.0f);
    view.draw();
    // Centre of 32 x 32 at (50, 50), x2: the picture covers (16..24, 8..16) -> (50 + 2*(u-16), ...).
    EXPECT_COLOR_NEAR(view.at(50 + 2 * 4, 50 + 2 * -4), sheetfixture::kCyan);
    enginetest::LogCapture log;
    // An unknown name is logged and leaves the current frame in place rather than clearing it.
    sprite->setSpriteFrame("unknown.png");
    EXPECT_EQ(log.count(), 1u);
    EXPECT_EQ(sprite->getSpriteFrame(), engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png"));
}

// An absent file, a file that is no PNG and an unknown frame name end alike for the caller: a null
// sprite and a single log line, with no second report from another layer.
TEST_F(SpriteSheetTest, MissingOrBrokenPicturesGiveOneLineAndNoSprite)
{
    ASSERT_TRUE(engine::FileUtils::getInstance().writeStringToFile("not a png", dir + "corrupt.png"));
    for (const char* name : {"missing.png", "corrupt.png"}) {
        enginetest::LogCapture log;
        EXPECT_EQ(Sprite::create(name), nullptr) << name;
        EXPECT_EQ(log.count(), 1u) << name;
    }
    enginetest::LogCapture log;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

}  // namespace
