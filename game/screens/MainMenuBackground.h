#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Node.h"

namespace engine {
class Texture2D;
}

// The main menu's background: three still pictures of its sheet stacked at one point (back
// scenery, the door, the front scenery with holes over the other two). Drawn as they are, the
// screen is filled nearly three times over each frame; this node draws them flattened once into
// opaque pictures, so the screen is filled once. The scenery continues past the design area as
// the screen's backdrop does, without the door, which stands in the middle only.
class MainMenuBackground : public engine::Node {
public:
    // Frame names, back to front, and the one that stands in the middle only.
    static const std::vector<std::string>& layerFrames();
    static constexpr std::size_t kMiddleLayer = 1;

    // Centred on `centre` (world units); the node itself stays at the origin. Without the door,
    // the scenery alone (the result screen's).
    static MainMenuBackground* create(const engine::Vec2& centre, bool withDoor = true);
    using engine::Node::init;
    bool init(const engine::Vec2& centre, bool withDoor);

    // Whether the layers are drawn flattened (false when a frame is missing: drawn one by one).
    bool isFlattened() const { return _flattened; }
    // A change of the window's pixel density reloads the sheet; the flattened pictures follow.
    void onVisibleRectChanged() override;

    struct Layer {
        std::string frame;  // a name in the sprite-frame cache
        // Continued past its edges with mirrored copies, as a backdrop continues it, where the
        // largest layer reaches further.
        bool continues = false;
    };
    // `layers` (back to front, each centred on the same point) flattened into one picture the
    // size of the largest, at the pixel density of their sheet. With `within` (a frame among
    // them), only that frame's area is made, still of every layer. Made once and kept in the
    // texture cache. Null when a frame is missing or the frames are of different densities.
    static engine::Texture2D* flatten(const std::vector<Layer>& layers, const std::string& within = "");

private:
    void build();
    float sheetDensity() const;

    engine::Vec2 _centre;
    bool _withDoor = true;
    float _builtDensity = 0.0f;
    bool _flattened = false;
};
