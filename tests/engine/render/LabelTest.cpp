#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/render/FontCache.h"
#include "engine/render/Label.h"

using engine::Label;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

const std::string kFont = engine::FontCache::DEFAULT_FALLBACK_FONT;

// Columns of the canvas row range [y0, y1) (design units) where any pixel is lit.
std::pair<int, int> litColumns(enginetest::SceneCanvas& view, int width, int y0, int y1)
{
    // Both stay -1 when nothing is lit, so a caller has to check first before trusting the range.
    // One lit pixel is enough for a column to count, hence the break.
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
        for (int y = y0; y < y1; ++y) {
            if (view.at(static_cast<float>(x), static_cast<float>(y)).r > 128) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

class LabelTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

TEST_F(LabelTest, SizesItselfToItsTextAndDrawsIt)
{
    enginetest::SceneCanvas view(200, 100);
    Label* label = Label::createWithTTF("Score", kFont, 30);
    ASSERT_TRUE(label);
    const engine::Size size = label->getContentSize();
    EXPECT_GT(size.width, 50);
    EXPECT_GT(size.height, 25);
    EXPECT_LT(size.height, 50);
    label->setPosition(100, 50);
    label->setTextColor({255, 0, 0, 255});
    view.scene()->addChild(label);
    view.draw();
    const auto [first, last] = litColumns(view, 200, 40, 60);
    // The label is centred on x = 100, so its ink must lie within half its width to either side,
    // with one column allowed for rounding.
    EXPECT_GE(first, static_cast<int>(100 - size.width / 2) - 1);
    EXPECT_LE(last, static_cast<int>(100 + size.width / 2) + 1);
    EXPECT_GT(last - first, 40);
    EXPECT_EQ(view.at(100, 5).r, 0);

    const float before = label->getContentSize().width;
    label->setString("Score: 12345");
    EXPECT_GT(label->getContentSize().width, before);
    // With no text left there is nothing to draw, and the old texture must not linger.
    label->setString("");
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, WrapsAtItsWidth)
{
    Label* oneLine = Label::createWithTTF("alpha beta gamma delta", kFont, 20);
    Label* wrapped = Label::createWithTTF("alpha beta gamma delta", kFont, 20, {90, 0});
    ASSERT_TRUE(oneLine && wrapped);
    EXPECT_EQ(wrapped->getContentSize().width, 90);
    ASSERT_TRUE(wrapped->getTexture());
    // At a width of 90 the four words need at least three lines, so the texture should be about
    // three times as high as the single line; 4 pixels are allowed for rounding.
    EXPECT_GE(wrapped->getTexture()->getPixelsHigh(), 3 * oneLine->getTexture()->getPixelsHigh() - 4);
    EXPECT_LE(wrapped->getTexture()->getPixelsWide(), 90);
}

TEST_F(LabelTest, AlignsInsideItsBox)
{
    const struct {
        TextHAlignment h;
        TextVAlignment v;
        bool left, right, top, bottom;  // where the ink must be inside a 200 x 100 box
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, true, false, true, false},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, false, true, false, true},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, false, false, false, false},
    };
    for (const auto& c : cases) {
        enginetest::SceneCanvas view(200, 100);
        Label* label = Label::createWithTTF("Hi", kFont, 24, {200, 100}, c.h, c.v);
        ASSERT_TRUE(label);
        label->setAnchorPoint({0, 0});
        view.scene()->addChild(label);
        view.draw();
        const auto [first, last] = litColumns(view, 200, 0, 100);
        // Stops the case when nothing was drawn, since a first of -1 would otherwise pass as ink
        // at the left edge.
        ASSERT_GE(first, 0);
        EXPECT_EQ(first < 40, c.left) << static_cast<int>(c.h);
        EXPECT_EQ(last > 160, c.right) << static_cast<int>(c.h);
        if (!c.left && !c.right) {
            EXPECT_NEAR((first + last) / 2.0, 100.0, 6.0);
        }
        int top = -1, bottom = -1;
        for (int y = 0; y < 100; ++y) {
            for (int x = first; x <= last; ++x) {
                if (view.at(static_cast<float>(x), static_cast<float>(y)).r > 128) {
                    // The canvas counts y upwards, so the first lit row found is the bottom of the
                    // ink and the last one is its top. For a box 100 high, ink at the top must
                    // pass 85 and ink at the bottom must start below 15.
                    bottom = bottom < 0 ? y : bottom;
                    top = y;
                    break;
                }
            }
        }
        EXPECT_EQ(top > 85, c.top) << static_cast<int>(c.v);
        EXPECT_EQ(bottom < 15, c.bottom) << static_cast<int>(c.v);
    }
}

TEST_F(LabelTest, MissingFontFallsBackWithOneLogLine)
{
    enginetest::LogCapture log;
    Label* first = Label::createWithTTF("fallback", "fonts/NoSuchFont.ttf", 20);
    // Asks for the same missing file in another size, so the single log line shows that the report
    // is not repeated for each label or size.
    Label* second = Label::createWithTTF("again", "fonts/NoSuchFont.ttf", 26);
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->getTexture());
    EXPECT_TRUE(second->getTexture());
    ASSERT_EQ(log.count(), 1u);
    EXPECT_NE(log.lines()[0].find("fonts/NoSuchFont.ttf"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("DejaVu"), std::string::npos) << log.lines()[0];
}

TEST_F(LabelTest, WithoutAnyFontTheLabelStaysEmpty)
{
    engine::FontCache& fonts = engine::FontCache::getInstance();
    fonts.setFallbackFontFile("/nonexistent/fallback.ttf");
    enginetest::LogCapture log;
    Label* label = Label::createWithTTF("nothing", "fonts/AlsoMissing.ttf", 20);
    // The fallback is a setting shared by all labels, so it is restored before the first ASSERT; a
    // failure there would otherwise leave later tests without a font.
    fonts.setFallbackFontFile(engine::FontCache::DEFAULT_FALLBACK_FONT);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), engine::Size::ZERO);
    EXPECT_EQ(log.count(), 2u);
    enginetest::SceneCanvas view(50, 50);
    view.scene()->addChild(label);
    // Nothing is compared here; a label without a texture just has to get through drawing.
    view.draw();
}

// Text drawn sharper in a larger window measures what it measures at one pixel a unit, so what is
// laid out around it (a button's width) is the same in a window switched to a size as in one
// started at it.
TEST_F(LabelTest, MeasuresTheSameAtEveryPixelScaleAndDrawsAtTheWindows)
{
    engine::View* view = engine::View::create("labels", {1280, 720});
    view->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::NO_BORDER);
    engine::Director::getInstance()->setView(view);
    const struct {
        const char* text;
        float fontSize;
        engine::Size dimensions;
    } cases[] = {{"Controls", 24, {}},
                 {"Not enough gold", 26, {}},
                 {"two\nlines", 30, {}},
                 {"alpha beta gamma delta", 20, {90, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        view->setFrameSize({1280, 720});
        engine::RefPtr<Label> switched(Label::createWithTTF(c.text, kFont, c.fontSize, c.dimensions));
        const engine::Size atOne = switched->getContentSize();
        for (const engine::Size frame : {engine::Size{1920, 1080}, engine::Size{2560, 1440}}) {
            view->setFrameSize(frame);
            switched->visibleRectChanged();
            Label* fresh = Label::createWithTTF(c.text, kFont, c.fontSize, c.dimensions);
            EXPECT_EQ(switched->getContentSize(), atOne) << frame.width;
            EXPECT_EQ(fresh->getContentSize(), atOne) << frame.width;
            ASSERT_TRUE(switched->getTexture());
            EXPECT_EQ(switched->getTexture()->getPixelsWide(), fresh->getTexture()->getPixelsWide());
            EXPECT_GT(switched->getTexture()->getPixelsWide(), atOne.width * frame.width / 1280 * 0.9f);
        }
    }
    engine::Director::getInstance()->setView(nullptr);
}

}  // namespace
