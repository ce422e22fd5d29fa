#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace {

TEST(Texture2D, DecodesPictureBytes)
{
    const engine::Data png = enginetest::makePng(4, 2, [](int x, int y) {
        return engine::Color4B(static_cast<std::uint8_t>(x * 60), static_cast<std::uint8_t>(y * 200), 7, 255);
    });
    engine::RefPtr<engine::Texture2D> texture = engine::Texture2D::createWithData(png, "test.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(texture->getContentSize(), engine::Size(4.0f, 2.0f));
    EXPECT_EQ(texture->getPixel(3, 1), engine::Color4B(180, 200, 7, 255));
    EXPECT_EQ(texture->getPixel(9, 9), engine::Color4B(0, 0, 0, 0));
    engine::AutoreleasePool::getInstance().drain();
}

TEST(Texture2D, BadBytesGiveOneLogLineAndNoTexture)
{
    const engine::Data truncated = [] {
        engine::Data png = enginetest::makeSolidPng(8, 8, {1, 2, 3, 255});
        png.bytes().resize(png.getSize() / 2);
        return png;
    }();
    const engine::Data cases[] = {engine::Data(), engine::Data("not a picture", 13), truncated};
    for (const engine::Data& bytes : cases) {
        enginetest::LogCapture log;
        EXPECT_EQ(engine::Texture2D::createWithData(bytes, "broken.png"), nullptr);
        ASSERT_EQ(log.count(), 1u);
        EXPECT_NE(log.lines()[0].find("broken.png"), std::string::npos) << log.lines()[0];
    }
}

}  // namespace
