#pragma once

namespace engine {

class SpriteFrame;

// What frame animation needs from a node: a sprite implements it beside Node.
class SpriteFrameTarget {
public:
    virtual SpriteFrame* getSpriteFrame() const = 0;
    virtual void setSpriteFrame(SpriteFrame* frame) = 0;

protected:
    ~SpriteFrameTarget() = default;
};

}  // namespace engine
