#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

enum class ResolutionPolicy {
    // Fills the frame, cropping the design area on one axis.
    NO_BORDER,
    // Shows the whole design area, with bars on one axis.
    SHOW_ALL,
    // Shows the whole design area at the largest scale that fits, and the frame around it is
    // visible too: the visible area grows past the design area on one axis instead of leaving bars.
    EXPAND,
};

// The drawing surface as the director sees it: a frame of pixels showing the design area.
//
// Frame-to-design scale: max(fw / dw, fh / dh) for no-border, min(...) for show-all and expand.
// The visible size is frame / scale for no-border and expand and the design size for show-all;
// the visible origin is (design − visible) / 2. The design area is centred in the frame.
class View : public Ref {
public:
    static View* create(const std::string& title, const Size& frameSize);
    bool init(const std::string& title, const Size& frameSize);

    const std::string& getTitle() const { return _title; }
    void setFrameSize(const Size& frameSize);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // Pixels per design unit.
    float getScale() const { return _scale; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The design area in frame pixels (x from the left, y from the top); may exceed the frame.
    Rect getViewportRect() const;
    // The visible area in frame pixels: the part of the frame that is drawn.
    Rect getVisibleFrameRect() const;
    // A frame pixel (y down) in design units (y up).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;

private:
    void updateScale();

    std::string _title;
    Size _frameSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scale = 1.0f;
};

}  // namespace engine
