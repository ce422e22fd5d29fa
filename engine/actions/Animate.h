#pragma once

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Animation;
class SpriteFrame;
class SpriteFrameTarget;

// Shows the frames of an animation in turn, each for its delay, for all its loops; the first
// frame shows on the first step. When it ends (or is stopped) and the animation asks for it,
// the frame the node had before comes back. Targets that are no SpriteFrameTarget are left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation.get(); }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<Animation> _animation;
    SpriteFrameTarget* _frameTarget = nullptr;
    RefPtr<SpriteFrame> _originalFrame;
    long _shownIndex = -1;
};

}  // namespace engine
