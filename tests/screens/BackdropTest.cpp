#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "engine/director/View.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "screens/Backdrop.h"

namespace {

struct Piece {
    engine::Rect world;  // where it shows
    engine::Rect texels;
};

engine::Rect worldRect(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Every sprite of the backdrop with its place in the world and the texels it shows.
void collect(const engine::Node* node, std::vector<Piece>& pieces)
{
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        pieces.push_back({worldRect(sprite), sprite->getTextureRect()});
    }
    for (const auto& child : node->getChildren()) {
        collect(child.get(), pieces);
    }
}

// The plain filler's pieces.
void collectFiller(const engine::Node* node, std::vector<const engine::LayerColor*>& filler)
{
    if (const auto* plain = dynamic_cast<const engine::LayerColor*>(node)) {
        filler.push_back(plain);
    }
    for (const auto& child : node->getChildren()) {
        collectFiller(child.get(), filler);
    }
}

}  // namespace

class BackdropTest : public ScreenFixture {
protected:
    // A picture of `width` x `height` units under `name`, centred on the design area, white but
    // for `topRows` rows of `top` along its top edge.
    Backdrop* show(const std::string& name, int width, int height, int mirroredBands = 1, int topRows = 0,
                   engine::Color4B top = {255, 255, 255, 255})
    {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        for (std::size_t i = 0; i < static_cast<std::size_t>(width) * topRows; ++i) {
            rgba[i * 4] = top.r;
            rgba[i * 4 + 1] = top.g;
            rgba[i * 4 + 2] = top.b;
            rgba[i * 4 + 3] = top.a;
        }
        engine::TextureCache::getInstance()->addTexture(engine::Texture2D::createWithRGBA(width, height, rgba.data()),
                                                        name);
        engine::Scene* scene = engine::Scene::create();
        Backdrop* backdrop = Backdrop::createWithFile(name, mirroredBands);
        backdrop->setPosition(640, 360);
        scene->addChild(backdrop);
        ScreenFixture::show(scene);
        return backdrop;
    }

    void expandTo(const engine::Size& frame)
    {
        // EXPAND keeps the whole design area visible and lengthens one axis: 1024 x 768 has scale
        // 0.8, which makes 1280 x 960 units visible.
        host().getView()->setDesignResolutionSize(1280, 720, engine::ResolutionPolicy::EXPAND);
        host().setFrameSize(frame);
    }

    // Points over the visible area (off the pieces' shared edges) each covered exactly once by
    // the picture or a copy, or else by the plain filler.
    static void expectTiled(const std::vector<Piece>& pieces, const char* frame,
                            const std::vector<const engine::LayerColor*>& filler = {})
    {
        const engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        for (float y = origin.y + 3.3f; y < origin.y + visible.height; y += 23.7f) {
            for (float x = origin.x + 3.1f; x < origin.x + visible.width; x += 23.9f) {
                int covering = 0;
                for (const Piece& p : pieces) {
                    covering += p.world.containsPoint({x, y}) ? 1 : 0;
                }
                if (covering == 0) {
                    for (const engine::LayerColor* plain : filler) {
                        covering += worldRect(plain).containsPoint({x, y}) ? 1 : 0;
                    }
                }
                ASSERT_EQ(covering, 1) << frame << " at " << x << "," << y;
            }
        }
    }
};

TEST_F(BackdropTest, PastItsBleedAPictureGoesOnWithOneCopyOfTheBleedAndThenThePlainFiller)
{
    // 160 x 120 of scenery round the design area; the design area's texels are 160..1440 x 120..840.
    const engine::Rect designTexels{160, 120, 1280, 720};
    // Copies of the band a side, and whether the plain filler goes on past them.
    struct Case {
        engine::Size frame;
        int copiesAcross;  // pieces in a row through the centre, the picture included
        int copiesDown;
        bool filler;
    };
    for (const Case& c : {Case{{720, 1280}, 1, 3, true}, Case{{3440, 1440}, 3, 1, false},
                          Case{{4000, 1000}, 3, 1, true}, Case{{1000, 1000}, 1, 3, true}}) {
        SCOPED_TRACE(std::to_string(c.frame.width) + "x" + std::to_string(c.frame.height));
        expandTo(c.frame);
        Backdrop* backdrop = show("bleed.png", 1600, 960);
        std::vector<Piece> pieces;
        collect(backdrop, pieces);
        std::vector<const engine::LayerColor*> filler;
        collectFiller(backdrop, filler);
        EXPECT_EQ(pieces.size(), static_cast<std::size_t>(c.copiesAcross * c.copiesDown));
        EXPECT_EQ(!filler.empty(), c.filler);
        expectTiled(pieces, "a frame past the bleed", filler);
        for (const Piece& p : pieces) {
            if (p.world.origin == engine::Vec2{-160, -120}) {
                continue;  // the picture itself
            }
            // A copy shows only the margin on the axis it continues.
            const bool besideOnX = p.texels.size.width < 1600;
            const bool besideOnY = p.texels.size.height < 960;
            ASSERT_TRUE(besideOnX || besideOnY);
            if (besideOnX) {
                EXPECT_TRUE(p.texels.getMaxX() <= designTexels.getMinX() ||
                            p.texels.getMinX() >= designTexels.getMaxX());
            }
            if (besideOnY) {
                EXPECT_TRUE(p.texels.getMaxY() <= designTexels.getMinY() ||
                            p.texels.getMinY() >= designTexels.getMaxY());
            }
        }
    }
}

TEST_F(BackdropTest, WithinItsBleedAPictureNeedsNoCopies)
{
    // The first two frames are the limits: they show 1280 x 960 and 1600 x 720 units, which the
    // picture just covers.
    for (const engine::Size frame : {engine::Size{1024, 768}, engine::Size{2400, 1080}, engine::Size{1920, 1080}}) {
        expandTo(frame);
        std::vector<Piece> pieces;
        collect(show("bleed.png", 1600, 960), pieces);
        EXPECT_EQ(pieces.size(), 1u) << frame.width << "x" << frame.height;
    }
}

TEST_F(BackdropTest, APictureOfTheDesignSizeIsContinuedByWholeMirroredCopies)
{
    expandTo({1024, 768});
    Backdrop* backdrop = show("plain.png", 1280, 720);
    std::vector<Piece> pieces;
    collect(backdrop, pieces);
    // Of the 960 visible units the picture covers 720, so 120 are left both above and below, and
    // each strip takes one copy.
    ASSERT_EQ(pieces.size(), 3u);
    expectTiled(pieces, "1024x768");
    for (const Piece& p : pieces) {
        EXPECT_EQ(p.texels.size, (engine::Size{1280, 720}));
    }
    // The re-fit back to the design shape drops them.
    host().setFrameSize({1280, 720});
    pieces.clear();
    collect(backdrop, pieces);
    EXPECT_EQ(pieces.size(), 1u);
}

TEST_F(BackdropTest, APlainFillerTakesThePicturesEdgeColourDarkenedAndABoardsPictureIsNeverMirrored)
{
    // A tall portrait window: the board's picture carries its track into the margin, so past
    // the picture there is only the filler, in the colour along that edge, darkened.
    expandTo({720, 1280});
    const engine::Color4B sky{200, 100, 50, 255};
    Backdrop* backdrop = show("board.png", 1600, 960, 0, 64, sky);
    std::vector<Piece> pieces;
    collect(backdrop, pieces);
    std::vector<const engine::LayerColor*> filler;
    collectFiller(backdrop, filler);
    ASSERT_EQ(pieces.size(), 1u);
    expectTiled(pieces, "720x1280", filler);
    ASSERT_EQ(filler.size(), 2u);
    const engine::LayerColor* above =
        worldRect(filler[0]).getMinY() > worldRect(filler[1]).getMinY() ? filler[0] : filler[1];
    const engine::LayerColor* below = above == filler[0] ? filler[1] : filler[0];
    const auto shaded = [](std::uint8_t channel) {
        return static_cast<int>(std::lround(channel * Backdrop::kFillerShade));
    };
    EXPECT_EQ(above->getColor().r, shaded(sky.r));
    EXPECT_EQ(above->getColor().g, shaded(sky.g));
    EXPECT_EQ(above->getColor().b, shaded(sky.b));
    EXPECT_EQ(below->getColor().r, shaded(255));
    EXPECT_EQ(below->getOpacity(), 255);
    // Back at the design shape the filler goes.
    host().setFrameSize({1280, 720});
    filler.clear();
    collectFiller(backdrop, filler);
    EXPECT_TRUE(filler.empty());
}
