/*
 * Maps a design area onto a frame of pixels whose size can change. Every change of either size
 * recomputes the one stored scale, and the getters work out the visible area, the viewport and
 * input positions from it on demand.
 */
#include "engine/director/View.h"

#include <algorithm>

namespace engine {

View* View::create(const std::string& title, const Size& frameSize)
{
    return createWithInit<View>(title, frameSize);
}

bool View::init(const std::string& title, const Size& frameSize)
{
    _title = title;
    _frameSize = frameSize;
    _designSize = frameSize;
    updateScale();
    return true;
}

void View::setFrameSize(const Size& frameSize)
{
    _frameSize = frameSize;
    updateScale();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    _designSize = {width, height};
    _policy = policy;
    updateScale();
}

void View::updateScale()
{
    if (_designSize.width <= 0.0f || _designSize.height <= 0.0f || _frameSize.width <= 0.0f ||
        _frameSize.height <= 0.0f) {
        // A neutral scale for an empty size keeps the divisions by _scale elsewhere defined.
        _scale = 1.0f;
        return;
    }
    const float scaleX = _frameSize.width / _designSize.width;
    const float scaleY = _frameSize.height / _designSize.height;
    // For a 480x320 design in a 1200x640 frame the ratios are 2.5 and 2: NO_BORDER takes 2.5, the
    // other policies 2.
    _scale = _policy == ResolutionPolicy::NO_BORDER ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
}

Size View::getVisibleSize() const
{
    return _policy == ResolutionPolicy::SHOW_ALL ? _designSize : _frameSize / _scale;
}

Vec2 View::getVisibleOrigin() const
{
    // Negative when more than the design area shows: in a 1200x640 frame EXPAND sees 600x320 of a
    // 480x320 design, so the origin is (-60, 0).
    const Size visible = getVisibleSize();
    return {(_designSize.width - visible.width) / 2.0f, (_designSize.height - visible.height) / 2.0f};
}

Rect View::getViewportRect() const
{
    const Size scaled = _designSize * _scale;
    return {(_frameSize.width - scaled.width) / 2.0f, (_frameSize.height - scaled.height) / 2.0f, scaled.width,
            scaled.height};
}

Rect View::getVisibleFrameRect() const
{
    const Size visible = getVisibleSize() * _scale;
    return {(_frameSize.width - visible.width) / 2.0f, (_frameSize.height - visible.height) / 2.0f, visible.width,
            visible.height};
}

Vec2 View::convertFrameToDesign(const Vec2& pixel) const
{
    // With SHOW_ALL and those same sizes the viewport starts at x = 120, and pixel (600, 160)
    // becomes ((600 - 120) / 2, (640 - 160) / 2) = (240, 240).
    const Rect viewport = getViewportRect();
    return {(pixel.x - viewport.getMinX()) / _scale, (viewport.getMaxY() - pixel.y) / _scale};
}

}  // namespace engine
