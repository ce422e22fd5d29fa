#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "support/TempDirectory.h"

namespace {

TEST(Texture2D, DecodesPictureBytes)
{
    // Red depends only on x and green only on y, so swapped axes or flipped rows would show up.
    // Pixel (3, 1) gets 3 * 60 = 180 and 1 * 200 = 200, both within 8 bits.
    const engine::Data png = enginetest::makePng(4, 2, [](int x, int y) {
        return engine::Color4B(static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 200), 7, 255);
    });
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithData(png, "test.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getContentSize(), engine::Size(4.0f, 2.0f));
    EXPECT_EQ(texture->getPixel(3, 1), engine::Color4B(180, 200, 7, 255));
    // A read outside the 4 x 2 picture must give transparent black.
    EXPECT_EQ(texture->getPixel(9, 9), engine::Color4B(0, 0, 0, 0));
    // The pool is shared by the whole process, so it is emptied here and nothing left in it
    // carries over into the next test.
    engine::AutoreleasePool::getInstance().drain();
}

TEST(Texture2D, PixelsReleasedOnceUploadedAreDrawnByThatRendererOnly)
{
    const engine::Color4B red{200, 40, 10, 255};
    engine::RefPtr<engine::Texture2D> texture =
        engine::Texture2D::createWithData(enginetest::makeSolidPng(16, 16, red), "logo.png");
    ASSERT_TRUE(texture);
    texture->releasePixelsOnceUploaded();
    const auto draw = [&](engine::SoftwareCanvas& canvas) {
        engine::Renderer& renderer = canvas.getRenderer();
        renderer.setViewTransform(engine::Renderer::makeViewTransform(canvas.getSize(), {16, 16}, 1.0f));
        renderer.beginFrame({0, 0, 0, 255});
        renderer.drawQuad(texture.get(), engine::BlendMode::Blend, renderer.getViewTransform(),
                          engine::Rect(0, 0, 16, 16), engine::QuadUV{}, {255, 255, 255, 255});
        renderer.endFrame();
        return canvas.readPixel(8, 8);
    };
    std::unique_ptr<engine::SoftwareCanvas> window = engine::SoftwareCanvas::create(16, 16);
    ASSERT_TRUE(window);
    EXPECT_EQ(texture->getPixel(3, 3), red) << "kept until the upload";
    EXPECT_EQ(draw(*window), red);
    EXPECT_EQ(texture->getPixel(3, 3), engine::Color4B(0, 0, 0, 0));
    EXPECT_EQ(draw(*window), red) << "drawn again from its upload";
    const engine::TexelRect area{0, 0, 16, 16};
    EXPECT_EQ(texture->getAlphaRegions(area), (std::vector<engine::AlphaRegion>{{area, true}})) << "opaque";

    enginetest::LogCapture log;
    std::unique_ptr<engine::SoftwareCanvas> other = engine::SoftwareCanvas::create(16, 16);
    ASSERT_TRUE(other);
    EXPECT_EQ(draw(*other), engine::Color4B(0, 0, 0, 255));
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("let its pixels go"), std::string::npos) << log.lines()[0];
    other.reset();
    window.reset();
    engine::AutoreleasePool::getInstance().drain();
}

TEST(Texture2D, WithEveryPictureReleasedOnceUploadedOnlyThoseThatKeepTheirPixelsCanBeRead)
{
    // A frame in the left half of a sheet, transparent to its right.
    const engine::Data png = enginetest::makePng(
        32, 16, [](int x, int) { return x < 16 ? engine::Color4B(90, 120, 30, 255) : engine::Color4B(0, 0, 0, 0); });
    engine::RefPtr<engine::Texture2D> sheet = engine::Texture2D::createWithData(png, "sheet.png");
    engine::RefPtr<engine::Texture2D> read = engine::Texture2D::createWithData(png, "read.png");
    ASSERT_TRUE(sheet && read);
    read->keepPixels();
    const engine::TexelRect frame{0, 0, 24, 16};
    engine::Texture2D::setReleasingAllPixelsOnceUploaded(true);
    std::unique_ptr<engine::SoftwareCanvas> window = engine::SoftwareCanvas::create(32, 16);
    ASSERT_TRUE(window);
    engine::Renderer& renderer = window->getRenderer();
    renderer.setViewTransform(engine::Renderer::makeViewTransform(window->getSize(), {32, 16}, 1.0f));
    renderer.beginFrame({0, 0, 0, 255});
    for (engine::Texture2D* texture : {sheet.get(), read.get()}) {
        renderer.drawQuad(texture, engine::BlendMode::Blend, renderer.getViewTransform(), engine::Rect(0, 0, 32, 16),
                          engine::QuadUV{}, {255, 255, 255, 255});
    }
    renderer.endFrame();
    engine::Texture2D::setReleasingAllPixelsOnceUploaded(false);

    EXPECT_FALSE(sheet->hasPixelsInMemory());
    EXPECT_EQ(sheet->getPixel(3, 3), engine::Color4B(0, 0, 0, 0));
    EXPECT_EQ(window->readPixel(3, 3), engine::Color4B(90, 120, 30, 255)) << "drawn from its upload";
    EXPECT_EQ(sheet->getAlphaRegions(frame), read->getAlphaRegions(frame)) << "worked out from what is kept";
    EXPECT_EQ(read->getAlphaRegions(frame).size(), 2u);
    EXPECT_TRUE(read->hasPixelsInMemory());
    EXPECT_EQ(read->getPixel(3, 3), engine::Color4B(90, 120, 30, 255));
    window.reset();
    engine::AutoreleasePool::getInstance().drain();
}

TEST(Texture2D, BadBytesGiveOneLogLineAndNoTexture)
{
    // Keeping the first half of a valid PNG gives bytes that begin like a real picture and then
    // break off.
    const engine::Data truncated = [] {
        engine::Data png = enginetest::makeSolidPng(8, 8, {1, 2, 3, 255});
        png.bytes().resize(png.getSize() / 2);
        return png;
    }();
    // Three kinds of bad input: no bytes, bytes that are no picture, and a picture cut short. The
    // 13 is the length of the text without its terminating null.
    const engine::Data cases[] = {engine::Data(), engine::Data("not a picture", 13), truncated};
    for (const engine::Data& bytes : cases) {
        // A new capture for each case keeps the count of one from including lines of the case
        // before.
        enginetest::LogCapture log;
        EXPECT_EQ(engine::Texture2D::createWithData(bytes, "broken.png"), nullptr);
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find("broken.png"), std::string::npos) << log.lines()[0];
    }
}

// Writes the most significant byte first, as PNG stores its integers. The shifts are 24, 16, 8 and
// 0 and the cast keeps the low byte, so 4097 (0x1001) becomes 00 00 10 01.
void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Appends one PNG chunk: body length, type, body, checksum. Exactly four bytes are read from
// `type`, so it must have at least that many characters.
void appendChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body)
{
    appendBigEndian(out, static_cast<std::uint32_t>(body.size()));
    // The checksum covers the type and the body but not the length, so its start is noted after
    // the length is written. An index is kept, not a pointer, because the inserts below may move
    // the buffer.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    appendBigEndian(out,
                    static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A well-formed, all-transparent RGBA PNG; with `rows` below `height`, its pixel data stops
// early (the header still promises every row).
engine::Data transparentPng(std::uint32_t width, std::uint32_t height, std::uint32_t rows)
{
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // Eight bits per channel, colour type 6 (RGBA), the standard compression and filter methods,
    // and no interlacing.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    appendChunk(png, "IHDR", header);

    z_stream stream{};
    deflateInit(&stream, Z_BEST_SPEED);
    // Each PNG row is one filter byte followed by four bytes per pixel. All zeros means no filter
    // and transparent pixels, so this one buffer serves for every row.
    std::vector<std::uint8_t> row(1 + static_cast<std::size_t>(width) * 4, 0);
    std::vector<std::uint8_t> compressed;
    std::vector<std::uint8_t> chunk(1 << 16);
    // Runs one turn more than there are rows: the last turn has no input and only finishes the
    // stream. The compressed data is therefore complete even with few rows; what is lacking is
    // pixels, not the end of the stream.
    for (std::uint32_t y = 0; y <= rows; ++y) {
        const bool last = y == rows;
        stream.next_in = row.data();
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A completely filled output buffer may mean that more is waiting, so deflate is called
        // again until it leaves room. Stopping earlier would lose output or leave input unread.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.insert(compressed.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    appendChunk(png, "IDAT", compressed);
    appendChunk(png, "IEND", {});
    return engine::Data(std::move(png));
}

TEST(Texture2D, PicturesAboveTheSizeLimitAreRefusedFromTheirHeader)
{
    // The limit holds for each side, not for the total: 4097 x 16 is only 65,552 pixels and must
    // still be refused.
    const struct {
        const char* name;
        engine::Data bytes;
    } cases[] = {
        // A few kilobytes that promise a gigabyte of pixels.
        {"16384x16384 header", transparentPng(16384, 16384, 1)},
        // Decodes whole: old code would take it.
        {"4097 wide", transparentPng(4097, 16, 16)},
        {"4097 high", transparentPng(16, 4097, 4097)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::LogCapture log;
        EXPECT_EQ(engine::Texture2D::createWithData(c.bytes, "huge.png"), nullptr);
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find("above the limit of 4096x4096"), std::string::npos) << log.lines()[0];
        std::string whyNot;
        // The check that makes no texture must refuse the same bytes and name the limit in its
        // reason.
        EXPECT_FALSE(engine::Texture2D::isDecodable(c.bytes, &whyNot));
        EXPECT_NE(whyNot.find("4096"), std::string::npos) << whyNot;
    }
    // Exactly 4096 is still accepted, so the limit is inclusive.
    engine::RefPtr<engine::Texture2D> largest =
        engine::Texture2D::createWithData(transparentPng(4096, 4, 4), "wide.png");
    ASSERT_TRUE(largest);
    EXPECT_EQ(largest->getPixelsWide(), 4096);
    engine::AutoreleasePool::getInstance().drain();
}

TEST(TextureCache, APictureInFrontThatDoesNotDecodeGivesWayToTheBuiltInOneWithOneLogLine)
{
    TempDirectory temp;
    std::filesystem::create_directories(temp / "update");
    std::filesystem::create_directories(temp / "assets");
    const engine::Data builtIn = enginetest::makeSolidPng(4, 4, {10, 20, 30, 255});
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the cache reads it.
    std::ofstream(temp / "assets/menu.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(builtIn.getBytes()), static_cast<std::streamsize>(builtIn.getSize()));
    // Plain text under a picture's name: this file is found first because its folder is a search
    // path, fails to decode, and makes the cache go on to the asset root.
    std::ofstream(temp / "update/menu.png") << "cut off halfway";
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(temp / "assets");
    files.setSearchPaths({temp / "update"});

    enginetest::LogCapture log;
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("menu.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixel(1, 1), engine::Color4B(10, 20, 30, 255));
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find(temp / "update/menu.png"), std::string::npos) << log.lines()[0];

    // The test holds only a raw pointer, so `texture` must not be used from here on.
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
    // FileUtils is shared too; without this reset later tests would go on searching this test's
    // folders.
    files.setSearchPaths({});
    files.setAssetRoot("");
}

// Creates the parent folders first, because an ofstream does not create them and would fail
// without any message.
void writeFile(const std::filesystem::path& path, const engine::Data& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.getBytes()), static_cast<std::streamsize>(bytes.getSize()));
}

TEST(TextureCache, TheSharpCopyLoadsAtScaleTwoAndSwitchingPacksKeepsTexturesAndDesignSizes)
{
    TempDirectory temp;
    writeFile(temp / "assets/menu.png", enginetest::makeSolidPng(4, 2, {10, 20, 30, 255}));
    writeFile(temp / "assets/2x/menu.png", enginetest::makeSolidPng(8, 4, {200, 20, 30, 255}));
    writeFile(temp / "assets/plain.png", enginetest::makeSolidPng(3, 3, {1, 2, 3, 255}));
    // An update in front with its own picture: never hidden by the built-in sharp copy.
    writeFile(temp / "update/fixed.png", enginetest::makeSolidPng(5, 5, {7, 7, 7, 255}));
    // Twice the size of the update's picture, so the width read later tells which of the two was
    // loaded.
    writeFile(temp / "assets/2x/fixed.png", enginetest::makeSolidPng(10, 10, {9, 9, 9, 255}));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(temp / "assets");
    files.setSearchPaths({temp / "update"});
    engine::TextureCache* cache = engine::TextureCache::getInstance();

    engine::Texture2D* menu = cache->addImage("menu.png");
    engine::Texture2D* plain = cache->addImage("plain.png");
    engine::Texture2D* fixed = cache->addImage("fixed.png");
    ASSERT_TRUE(menu && plain && fixed);
    EXPECT_EQ(menu->getPixelsWide(), 4);

    cache->setContentScale(2.0f);
    EXPECT_EQ(cache->addImage("menu.png"), menu) << "reloaded in place";
    // The old pointer now shows the sharp picture: 8 x 4 pixels at scale 2 give the design size 4
    // x 2, so layouts that use it do not move.
    EXPECT_EQ(menu->getPixelsWide(), 8);
    EXPECT_EQ(menu->getContentScale(), 2.0f);
    EXPECT_EQ(menu->getContentSize(), (engine::Size{4, 2})) << "the same design size";
    EXPECT_EQ(menu->getPixel(0, 0).r, 200);
    EXPECT_EQ(plain->getContentScale(), 1.0f) << "no sharp copy: the plain picture stays";
    EXPECT_EQ(fixed->getPixelsWide(), 5) << "the update's picture stays in front";

    cache->setContentScale(1.0f);
    // There is no addImage call in between here: setting the scale reloads the cached texture by
    // itself.
    EXPECT_EQ(menu->getPixelsWide(), 4);
    EXPECT_EQ(menu->getContentScale(), 1.0f);

    cache->setContentScale(2.0f);
    // From here `menu`, `plain` and `fixed` are not used again; the next addImage has to load from
    // disk instead of reloading a cached entry.
    cache->removeAllTextures();
    engine::Texture2D* fresh = cache->addImage("menu.png");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getContentScale(), 2.0f) << "loaded sharp from the start";
    EXPECT_EQ(fresh->getContentSize(), (engine::Size{4, 2}));

    // The scale belongs to the shared cache, so it is put back for the tests that follow.
    cache->setContentScale(1.0f);
    cache->removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
    files.setSearchPaths({});
    files.setAssetRoot("");
}

TEST(TextureCache, APictureStackedOnAnotherIsBlendedOnceAndMadeAgainAtANewDensity)
{
    TempDirectory temp;
    writeFile(temp / "assets/under.png", enginetest::makeSolidPng(4, 2, {200, 100, 0, 255}));
    writeFile(temp / "assets/2x/under.png", enginetest::makeSolidPng(8, 4, {0, 100, 200, 255}));
    // Opaque on the left, half through in the middle, transparent on the right.
    const auto over = [](int width) {
        return enginetest::makePng(width, width / 2, [width](int x, int) {
            const int third = x * 3 / width;
            return engine::Color4B(0, 0, 255, static_cast<std::uint8_t>(third == 0 ? 255 : (third == 1 ? 128 : 0)));
        });
    };
    writeFile(temp / "assets/over.png", over(4));
    writeFile(temp / "assets/2x/over.png", over(8));
    writeFile(temp / "assets/small.png", enginetest::makeSolidPng(2, 2, {1, 2, 3, 255}));
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(temp / "assets");
    engine::TextureCache* cache = engine::TextureCache::getInstance();

    const std::string key = cache->addStackedImage("under.png", "over.png");
    ASSERT_FALSE(key.empty());
    engine::Texture2D* stacked = cache->getTextureForKey(key);
    ASSERT_NE(stacked, nullptr);
    EXPECT_EQ(cache->addStackedImage("under.png", "over.png"), key) << "made once";
    EXPECT_EQ(cache->getTextureCount(), 1u) << "the two it is made of are not kept";
    EXPECT_TRUE(stacked->isOpaque());
    EXPECT_EQ(stacked->getPixel(0, 0), engine::Color4B(0, 0, 255, 255));
    EXPECT_EQ(stacked->getPixel(2, 0), engine::Color4B(100, 50, 128, 255));
    EXPECT_EQ(stacked->getPixel(3, 1), engine::Color4B(200, 100, 0, 255));
    EXPECT_EQ(cache->addStackedImage("under.png", "small.png"), "") << "sizes differ";
    EXPECT_EQ(cache->addStackedImage("under.png", "missing.png"), "");

    cache->setContentScale(2.0f);
    EXPECT_EQ(stacked->getPixelsWide(), 8) << "made again in place";
    EXPECT_EQ(stacked->getContentScale(), 2.0f);
    EXPECT_EQ(stacked->getPixel(7, 3), engine::Color4B(0, 100, 200, 255));

    cache->setContentScale(1.0f);
    cache->removeAllTextures();
    engine::AutoreleasePool::getInstance().drain();
    files.setAssetRoot("");
}

}  // namespace
