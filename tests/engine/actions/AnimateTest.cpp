/*
 * Plays a sprite-frame animation on a small stand-alone node and checks which frame is shown after
 * each step. Frames are told apart by address: the helper turns the current one into its index, or
 * into a negative number when it is not part of the animation.
 */
#include <cstdint>
#include <vector>

#include "ActionFixture.h"
#include "engine/actions/Animate.h"
#include "engine/actions/SpriteFrameTarget.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"

namespace {

using namespace engine;

// Implements the interface for swapping frames on a plain node, so no real sprite is needed.
struct FramedNode : Node, SpriteFrameTarget {
    RefPtr<SpriteFrame> frame;
    SpriteFrame* getSpriteFrame() const override { return frame.get(); }
    void setSpriteFrame(SpriteFrame* f) override { frame = f; }
};

class AnimateTest : public ActionFixture {
protected:
    void SetUp() override
    {
        // Must come first, since the sprite is added to the root made there.
        ActionFixture::SetUp();
        const std::uint8_t pixels[4 * 4 * 4] = {};
        Texture2D* texture = Texture2D::createWithRGBA(4, 4, pixels);
        ASSERT_NE(texture, nullptr);
        for (int i = 0; i < 4; ++i) {
            frames.push_back(SpriteFrame::createWithTexture(texture, Rect(static_cast<float>(i), 0, 1, 1)));
        }
        original = SpriteFrame::createWithTexture(texture, Rect(0, 1, 1, 1));
        sprite = createWithInit<FramedNode>();
        sprite->frame = original;
        root->addChild(sprite);
    }

    int shown() const
    {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (sprite->frame.get() == frames[i]) {
                return static_cast<int>(i);
            }
        }
        // -1 means the frame from before the animation, -2 one that the test does not know.
        return sprite->frame.get() == original.get() ? -1 : -2;
    }

    // Plain pointers keep nothing alive; they are only handed to an animation or compared by
    // address.
    std::vector<SpriteFrame*> frames;
    RefPtr<SpriteFrame> original;
    RefPtr<FramedNode> sprite;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelayAndRestoresTheOriginal)
{
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    std::vector<int> seen;
    for (int i = 0; i < 9; ++i) {
        frame(0.1f);
        seen.push_back(shown());
    }
    // Two loops of four 0.1 second frames last 0.8 seconds. With the zero first step that end
    // falls on the ninth frame, which puts the original back.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, -1}));
    EXPECT_FALSE(running(sprite));
}

TEST_F(AnimateTest, KeepsTheLastFrameWithoutRestore)
{
    sprite->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f)));
    // The animation lasts 0.4 seconds and ends on the fifth frame; the sixth checks that the
    // picture then stays.
    for (int i = 0; i < 6; ++i) {
        frame(0.1f);
    }
    EXPECT_EQ(shown(), 3);
}

}  // namespace
