#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

// A screen's full-screen picture: drawn once at its place, and where the visible area reaches
// past it, mirrored copies of its outer band laid edge to edge, so a window of any shape shows
// the art continuing instead of bars. The band is the part of the picture outside the design
// area (scenery only) when the picture has one, else the whole picture. The copies follow
// every change of the frame.
class Backdrop : public engine::Node {
public:
    // `makePicture` builds one copy of the picture (it is asked again for every mirrored copy).
    static Backdrop* create(std::function<engine::Sprite*()> makePicture);
    static Backdrop* createWithFile(const std::string& file);
    static Backdrop* createWithSpriteFrameName(const std::string& frame);

    using engine::Node::init;
    bool init(std::function<engine::Sprite*()> makePicture);

    engine::Sprite* getPicture() const { return _picture; }
    void onVisibleRectChanged() override;
    void setPosition(const engine::Vec2& position) override;
    using engine::Node::setPosition;

private:
    void layOutCopies();

    std::function<engine::Sprite*()> _makePicture;
    engine::Sprite* _picture = nullptr;  // a child
    engine::Node* _copies = nullptr;     // a child
};
