/*
 * Builds frame sequences from ready frames, picture files or textures. Each route appends through
 * addSpriteFrame, so its null check covers them all and the order of calls is the playing order.
 */
#include "engine/render/Animation.h"

namespace engine {

Animation* Animation::create()
{
    return createWithInit<Animation>();
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    return createWithInit<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops)
{
    // Appends to the frames already held. Nulls are skipped and do not count in the duration:
    // three entries, one of them null, at 0.1 seconds last 0.2.
    for (SpriteFrame* frame : frames) {
        addSpriteFrame(frame);
    }
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame) {
        _frames.emplace_back(frame);
    }
}

void Animation::addSpriteFrameWithFile(const std::string& filename)
{
    addSpriteFrame(SpriteFrame::create(filename));
}

void Animation::addSpriteFrameWithTexture(Texture2D* texture, const Rect& rect)
{
    if (texture) {
        addSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
    }
}

}  // namespace engine
