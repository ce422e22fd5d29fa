/*
 * Checks how a backdrop fills a visible area larger than the 1280 x 720 design area. Each test
 * sets the frame, shows a picture made in memory, and collects the backdrop's sprites as pieces
 * with their world rectangle and texels. The pieces are then counted, probed for gaps and
 * overlaps, and checked for which part of the picture they repeat. A picture may carry a margin
 * round the design area, the bleed, which is used up before copies are needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ScreenFixture.h"
#include "engine/director/View.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "screens/Backdrop.h"

namespace {

struct Piece {
    engine::Rect world;  // where it shows
    engine::Rect texels;
};

// Every sprite of the backdrop with its place in the world and the texels it shows.
void collect(const engine::Node* node, std::vector<Piece>& pieces)
{
    // Nodes that are no sprites add no piece, but their children are still visited below.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) {
        const engine::Size size = sprite->getContentSize();
        const engine::Vec2 a = sprite->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 b = sprite->convertToWorldSpace({size.width, size.height});
        // A mirrored sprite has its local corners swapped in the world, so the smaller coordinate
        // is the origin and the size is the absolute difference.
        pieces.push_back({{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)},
                          sprite->getTextureRect()});
    }
    for (const auto& child : node->getChildren()) {
        collect(child.get(), pieces);
    }
}

}  // namespace

class BackdropTest : public ScreenFixture {
protected:
    // A picture of `width` x `height` units under `name`, centred on the design area.
    Backdrop* show(const std::string& name, int width, int height)
    {
        const std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
        // The texture enters the cache under the name before the backdrop asks for that name, so
        // no picture file is needed.
        engine::TextureCache::getInstance()->addTexture(engine::Texture2D::createWithRGBA(width, height, rgba.data()),
                                                        name);
        engine::Scene* scene = engine::Scene::create();
        Backdrop* backdrop = Backdrop::createWithFile(name);
        backdrop->setPosition(640, 360);
        scene->addChild(backdrop);
        // This helper hides the base class's show, so the call has to name the base.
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

    // Points over the visible area (off the pieces' shared edges) each covered exactly once.
    static void expectTiled(const std::vector<Piece>& pieces, const char* frame)
    {
        const engine::Director* director = engine::Director::getInstance();
        const engine::Vec2 origin = director->getVisibleOrigin();
        const engine::Size visible = director->getVisibleSize();
        // A count of 0 is a gap and 2 or more an overlap. The uneven start and step keep the
        // probes off whole coordinates, where the pieces meet.
        for (float y = origin.y + 3.3f; y < origin.y + visible.height; y += 23.7f) {
            for (float x = origin.x + 3.1f; x < origin.x + visible.width; x += 23.9f) {
                int covering = 0;
                for (const Piece& p : pieces) {
                    covering += p.world.containsPoint({x, y}) ? 1 : 0;
                }
                ASSERT_EQ(covering, 1) << frame << " at " << x << "," << y;
            }
        }
    }
};

TEST_F(BackdropTest, PastItsBleedAPictureGoesOnWithCopiesOfTheBleedOnly)
{
    // 160 x 120 of scenery round the design area; the design area's texels are 160..1440 x 120..840.
    const engine::Rect designTexels{160, 120, 1280, 720};
    // These frames show about 1280 x 2276, 1720 x 720 and 1280 x 1280 units, each more than 1600 x
    // 960 on one axis.
    for (const engine::Size frame : {engine::Size{720, 1280}, engine::Size{3440, 1440}, engine::Size{1000, 1000}}) {
        expandTo(frame);
        Backdrop* backdrop = show("bleed.png", 1600, 960);
        std::vector<Piece> pieces;
        collect(backdrop, pieces);
        ASSERT_GT(pieces.size(), 1u) << frame.width << "x" << frame.height;
        expectTiled(pieces, "a frame past the bleed");
        for (const Piece& p : pieces) {
            // Centred on 640,360, the picture starts at 640 - 800 = -160 and 360 - 480 = -120.
            if (p.world.origin == engine::Vec2{-160, -120}) {
                continue;  // the picture itself
            }
            // A copy shows only the margin on the axis it continues.
            const bool besideOnX = p.texels.size.width < 1600;
            const bool besideOnY = p.texels.size.height < 960;
            ASSERT_TRUE(besideOnX || besideOnY);
            if (besideOnX) {
                // The copy's texels must lie wholly left of 160 or right of 1440, or scenery from
                // the design area would show twice.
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
