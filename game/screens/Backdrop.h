#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// A screen's full-screen picture: drawn once at its place, and where the visible area reaches
// past it, a mirrored copy of its outer band on each side, so a window of another shape shows
// the art continuing instead of bars; the band is the part of the picture outside the design
// area (scenery only) when the picture has one, else the whole picture. Past that band (a tall
// portrait window, a very wide one) the filler is calm: a plain backdrop of the picture's own
// colour along that edge, darkened, never copies stacked on copies. The copies and the filler
// follow every change of the frame.
class Backdrop : public engine::Node {
public:
    // `makePicture` builds one copy of the picture (it is asked again for every mirrored copy).
    // `mirroredBands` is 1, or 0 for a picture whose margin is no plain scenery (a board's track
    // runs into it), which only the plain filler continues.
    static Backdrop* create(std::function<engine::Sprite*()> makePicture, int mirroredBands = 1);
    static Backdrop* createWithFile(const std::string& file, int mirroredBands = 1);
    static Backdrop* createWithSpriteFrameName(const std::string& frame);

    // How much the plain filler darkens the picture's edge colour.
    static constexpr float kFillerShade = 0.6f;

    using engine::Node::init;
    bool init(std::function<engine::Sprite*()> makePicture, int mirroredBands);

    engine::Sprite* getPicture() const { return _picture; }
    void onVisibleRectChanged() override;
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

private:
    void layOutCopies();
    // The plain filler around the rectangle the picture and its copies cover, in the parent's space.
    void layOutFiller(const engine::Rect& covered);
    // The picture's mean colour over `texels` (alpha-weighted), darkened.
    engine::Color4B fillerColour(const engine::Rect& texels) const;
    static engine::Color4B averageColour(const engine::Texture2D& texture, const engine::Rect& texels);

    std::function<engine::Sprite*()> _makePicture;
    int _mirroredBands = 1;
    engine::Sprite* _picture = nullptr;  // a child
    engine::Node* _copies = nullptr;     // a child
    engine::Node* _filler = nullptr;     // a child
};
