/*
 * Turns a time fraction into a frame index and sets the frame on the target when that index
 * changes. Starting keeps the frame the node shows, and stopping may put it back. Clones share the
 * animation, while a reversed action gets a new one.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/SpriteFrameTarget.h"
#include "engine/nodes/Node.h"
#include "engine/render/Animation.h"

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return createWithInit<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation) {
        return false;
    }
    _animation = animation;
    // Zero loops counts as one, here and in update(), so duration and frame choice agree.
    return initWithDuration(animation->getDuration() * static_cast<float>(std::max(1u, animation->getLoops())));
}

Animate::~Animate() = default;

Animate* Animate::clone() const
{
    return create(_animation);
}

Animate* Animate::reverse() const
{
    const auto& frames = _animation->getFrames();
    std::vector<SpriteFrame*> reversed;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        reversed.push_back(it->get());
    }
    Animation* animation =
        Animation::createWithSpriteFrames(reversed, _animation->getDelayPerUnit(), _animation->getLoops());
    animation->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(animation);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _frameTarget = dynamic_cast<SpriteFrameTarget*>(target);
    _originalFrame = _frameTarget ? _frameTarget->getSpriteFrame() : nullptr;
    // No frame has index -1, so the first update sets a frame even if it is frame 0.
    _shownIndex = -1;
}

void Animate::stop()
{
    // Comes before the base stop because it checks _target; a second stop finds _frameTarget
    // cleared and restores nothing.
    if (_frameTarget && _target && _animation->getRestoreOriginalFrame()) {
        _frameTarget->setSpriteFrame(_originalFrame);
    }
    _frameTarget = nullptr;
    _originalFrame = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t)
{
    const auto& frames = _animation->getFrames();
    if (!_frameTarget || frames.empty()) {
        return;
    }
    const unsigned loops = std::max(1u, _animation->getLoops());
    // With 4 frames and 2 loops, t = 0.625 gives position 1.25, so 0.25 within the loop and index
    // 1.
    const double position = std::min(1.0, static_cast<double>(t)) * loops;
    // The last step of every loop lands on that loop's last frame, not the next loop's first.
    double withinLoop = position - std::floor(position);
    if (t >= 1.0f) {
        withinLoop = 1.0;
    }
    const long count = static_cast<long>(frames.size());
    // A withinLoop of 1.0 yields count itself; the min brings it back to the last index.
    const long index = std::min(count - 1, static_cast<long>(withinLoop * static_cast<double>(count)));
    if (index != _shownIndex) {
        _shownIndex = index;
        _frameTarget->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
    }
}

}  // namespace engine
