/*
 * Checks how sprite sheets are parsed into named frames, how textures are shared and forgotten by
 * key, and how animations are built from frames. The sheet's PNG is drawn in code and written to a
 * temporary directory, while its plist comes from the fixtures directory; the search paths join
 * the two, so plain names resolve. The caches, file utilities and autorelease pool are shared
 * singletons, so teardown empties them between cases. Failures are judged by return value and by
 * the number of lines a LogCapture collects while in scope.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

#include "SheetFixture.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using engine::Rect;
using engine::Size;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::Vec2;

namespace {

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // The directory has to exist before the PNG is written. If the write fails, ASSERT_TRUE ends
    // the setup and gtest skips the test body.
    void SetUp() override
    {
        dir = temp.path() + "/";
        std::filesystem::create_directories(dir);
        engine::FileUtils& files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files.writeDataToFile(sheetfixture::sheetPng(), dir + "sheet.png"));
        files.setSearchPaths({dir, sheetfixture::fixturesDir()});
    }
    // The pool is drained last, so that objects it still holds are released once the caches have
    // let go of theirs. The decode hook is not reset here: a case that sets one clears it itself.
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths({});
        engine::AutoreleasePool::getInstance().drain();
    }

    TempDirectory temp;  // one per test: ctest runs the cases side by side
    std::string dir;
};

TEST_F(SpriteFrameCacheTest, ReadsFramesWithRotationTrimAndOffset)
{
    // A bad frame does not fail its sheet: the load returns true, logs one line and leaves
    // broken.png out.
    enginetest::LogCapture log;
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(log.count(), 1u) << "the frame without a size is reported";
    EXPECT_TRUE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("sheet.plist"));

    // Sizes are those of the upright picture even for rotated frames: rotated.png takes 8 x 16
    // pixels of the texture, yet its rect is 16 x 8. Offsets run from the centre of the untrimmed
    // picture to the centre of the trimmed one, y up.
    const struct {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    } expected[] = {
        {"plain.png", {0, 0, 16, 16}, false, {0, 0}, {16, 16}},
        {"rotated.png", {16, 0, 16, 8}, true, {0, 0}, {16, 8}},
        {"trimmed.png", {32, 0, 8, 8}, false, {4, -4}, {32, 32}},
        {"rotrim.png", {40, 0, 12, 6}, true, {-2, 3}, {20, 20}},
    };
    engine::Texture2D* texture = TextureCache::getInstance()->getTextureForKey("sheet.png");
    ASSERT_TRUE(texture);
    for (const auto& e : expected) {
        engine::SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(e.name);
        ASSERT_TRUE(frame) << e.name;
        EXPECT_EQ(frame->getRect(), e.rect) << e.name;
        EXPECT_EQ(frame->isRotated(), e.rotated) << e.name;
        EXPECT_EQ(frame->getOffset(), e.offset) << e.name;
        EXPECT_EQ(frame->getOriginalSize(), e.original) << e.name;
        EXPECT_EQ(frame->getTexture(), texture) << e.name;
    }
    // Trimmed pictures sit where the untrimmed one had them (y up).
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png")->getTrimmedRectInOriginal(),
              Rect(16, 8, 8, 8));
    // Half the size difference plus the offset: x = (20 - 12) / 2 - 2 = 2 and y = (20 - 6) / 2 + 3
    // = 10.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("rotrim.png")->getTrimmedRectInOriginal(),
              Rect(2, 10, 12, 6));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->hasSpriteFrame("broken.png"));
}

// Describes one frame in formats 0 to 3 and expects the same geometry from each. Format 0 has a
// key per number, and its negative originalWidth must come out as 20; 1 and 2 use brace strings,
// with rotation from 2 on; 3 renames the keys and adds aliases.
TEST_F(SpriteFrameCacheTest, ReadsEveryFormatVersion)
{
    // Handed to the cache directly, so these sheets need no texture name in their metadata.
    engine::Texture2D* texture = engine::Texture2D::createWithData(sheetfixture::sheetPng(), "sheet.png");
    const struct {
        int format;
        const char* frame;
    } cases[] = {
        {0,
         "<key>x</key><real>40</real><key>y</key><real>0</real><key>width</key><real>12</real>"
         "<key>height</key><real>6</real><key>offsetX</key><real>-2</real><key>offsetY</key><real>3</real>"
         "<key>originalWidth</key><real>-20</real><key>originalHeight</key><real>20</real>"},
        {1,
         "<key>frame</key><string>{{40,0},{12,6}}</string><key>offset</key><string>{-2,3}</string>"
         "<key>sourceSize</key><string>{20,20}</string>"},
        {2,
         "<key>frame</key><string>{{40,0},{12,6}}</string><key>offset</key><string>{-2,3}</string>"
         "<key>rotated</key><true/><key>sourceSize</key><string>{20,20}</string>"},
        {3,
         "<key>textureRect</key><string>{{40,0},{12,6}}</string><key>spriteOffset</key><string>{-2,3}</string>"
         "<key>textureRotated</key><true/><key>spriteSize</key><string>{12,6}</string>"
         "<key>spriteSourceSize</key><string>{20,20}</string>"
         "<key>aliases</key><array><string>alias.png</string></array>"},
    };
    for (const auto& c : cases) {
        // Without this, f.png left from the previous format could answer the lookup and hide a
        // parser that added nothing.
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        const std::string plist = "<plist><dict><key>frames</key><dict><key>f.png</key><dict>" + std::string(c.frame) +
                                  "</dict></dict><key>metadata</key><dict><key>format</key><integer>" +
                                  std::to_string(c.format) + "</integer></dict></dict></plist>";
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithContents(plist, texture, "inline"))
            << "format " << c.format;
        engine::SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName("f.png");
        ASSERT_TRUE(frame) << "format " << c.format;
        EXPECT_EQ(frame->getRect(), Rect(40, 0, 12, 6)) << "format " << c.format;
        EXPECT_EQ(frame->getOffset(), Vec2(-2, 3)) << "format " << c.format;
        EXPECT_EQ(frame->getOriginalSize(), Size(20, 20)) << "format " << c.format;
        EXPECT_EQ(frame->isRotated(), c.format >= 2) << "format " << c.format;
    }
    // Relies on format 3 being the last case, since the loop clears the cache before each one. The
    // alias gives the same frame object, not an equal copy.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("alias.png"),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("f.png"));
}

TEST_F(SpriteFrameCacheTest, BadSheetsGiveOneLogLineEach)
{
    engine::FileUtils& files = engine::FileUtils::getInstance();
    ASSERT_TRUE(files.writeStringToFile("<plist><dict><key>frames</key>", dir + "cut.plist"));
    // Well formed, but without metadata to name a texture.
    ASSERT_TRUE(
        files.writeStringToFile("<plist><dict><key>frames</key><dict/></dict></plist>", dir + "nopicture.plist"));
    ASSERT_TRUE(files.writeStringToFile(
        "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>9</integer>"
        "</dict></dict></plist>",
        dir + "future.plist"));
    const char* sheets[] = {"absent.plist", "cut.plist", "nopicture.plist", "future.plist"};
    for (const char* sheet : sheets) {
        // A new capture per sheet starts the count from zero, so a failure reported twice on its
        // way up would show.
        enginetest::LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_EQ(log.count(), 1u) << sheet;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet)) << sheet;
    }
    enginetest::LogCapture log;
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(log.count(), 1u);
}

TEST_F(SpriteFrameCacheTest, RemovesTheFramesOfOneSheet)
{
    auto* cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("sheet.plist"));
    // Uses the same picture but is not listed in the plist, so it shows that removal goes by the
    // sheet's own frames rather than by texture.
    cache->addSpriteFrame(engine::SpriteFrame::create("sheet.png"), "whole.png");
    cache->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_FALSE(cache->hasSpriteFrame("plain.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("whole.png"));
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded("sheet.plist"));
}

TEST_F(SpriteFrameCacheTest, TextureCacheLoadsOnceAndForgetsByKey)
{
    auto* cache = TextureCache::getInstance();
    engine::Texture2D* first = cache->addImage("sheet.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(cache->addImage("sheet.png"), first);
    EXPECT_EQ(cache->getTextureForKey(dir + "sheet.png"), first) << "the resolved path is a key too";
    EXPECT_EQ(cache->getTextureCount(), 1u);
    // Removing by the short name must drop the resolved path too, or the old texture could still
    // be found through it.
    cache->removeTextureForKey("sheet.png");
    EXPECT_EQ(cache->getTextureForKey(dir + "sheet.png"), nullptr);

    // The RefPtr is an owner outside the cache, which makes this texture count as used.
    engine::RefPtr<engine::Texture2D> held = cache->addImage("sheet.png");
    cache->addTexture(engine::Texture2D::createWithData(sheetfixture::sheetPng(), "x"), "loose");
    // The pool may still hold the new texture until it is drained; after that the cache is its
    // sole owner and removeUnusedTextures can drop it.
    engine::AutoreleasePool::getInstance().drain();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("loose"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("sheet.png"), held.get());

    enginetest::LogCapture log;
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("missing.png"), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, PicturesGoThroughTheDecodeHook)
{
    // Stored reversed; the hook turns the bytes back, as an asset decoder would.
    engine::Data png = sheetfixture::sheetPng();
    // A PNG starts with the byte 0x89, so the reversed file ends with it.
    std::reverse(png.bytes().begin(), png.bytes().end());
    ASSERT_TRUE(engine::FileUtils::getInstance().writeDataToFile(png, dir + "scrambled.png"));
    // The last byte tells the hook which data to turn back; other data passes unchanged. The size
    // check comes first because back() needs a non-empty buffer.
    engine::FileUtils::getInstance().setDecodeHook([](engine::Data data) {
        if (data.getSize() > 0 && data.bytes().back() == 0x89) {
            std::reverse(data.bytes().begin(), data.bytes().end());
        }
        return data;
    });
    engine::Texture2D* texture = TextureCache::getInstance()->addImage("scrambled.png");
    // Cleared before the assertion, since a failing ASSERT_TRUE leaves the test at once and would
    // leave the hook set for later cases.
    engine::FileUtils::getInstance().setDecodeHook({});
    ASSERT_TRUE(texture);
    // Atlas (20, 2) lies in rotated.png and shows its upright point (2, 7 - 4) = (2, 3), which is
    // red.
    EXPECT_EQ(texture->getPixel(20, 2), sheetfixture::sheetPixel(20, 2));
}

TEST_F(SpriteFrameCacheTest, AnimationKeepsFramesAndTiming)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    auto* cache = SpriteFrameCache::getInstance();
    // The null entry is skipped, so two frames at 0.05 give a duration of 0.1.
    engine::Animation* animation = engine::Animation::createWithSpriteFrames(
        {cache->getSpriteFrameByName("plain.png"), nullptr, cache->getSpriteFrameByName("rotated.png")}, 0.05f);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.1f);
    animation->addSpriteFrameWithFile("sheet.png");
    animation->addSpriteFrameWithTexture(TextureCache::getInstance()->getTextureForKey("sheet.png"),
                                         Rect(0, 0, 64, 64));
    EXPECT_EQ(animation->getFrames().size(), 4u);
    // Index 2 is the frame added by file name; with no rect given, it covers the whole 64 x 32
    // texture.
    EXPECT_EQ(animation->getFrames()[2]->getRect(), Rect(0, 0, 64, 32));
}

}  // namespace
