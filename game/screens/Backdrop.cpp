#include "screens/Backdrop.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/render/Sprite.h"

namespace {

// A frame of extreme shape (a tall portrait window) needs several copies on its long axis; more
// than this many on a side is never visible at any real window shape.
constexpr int kMaxCopiesPerSide = 4;

int copiesNeeded(float reach, float extent)
{
    if (extent <= 0.0f || reach <= 0.5f) {
        return 0;
    }
    return std::min(kMaxCopiesPerSide, static_cast<int>(std::ceil(reach / extent - 1e-4f)));
}

}  // namespace

Backdrop* Backdrop::create(std::function<engine::Sprite*()> makePicture)
{
    return engine::createWithInit<Backdrop>(std::move(makePicture));
}

Backdrop* Backdrop::createWithFile(const std::string& file)
{
    return create([file] { return engine::Sprite::createOrEmpty(file); });
}

Backdrop* Backdrop::createWithSpriteFrameName(const std::string& frame)
{
    return create([frame] { return engine::Sprite::createWithSpriteFrameNameOrEmpty(frame); });
}

bool Backdrop::init(std::function<engine::Sprite*()> makePicture)
{
    if (!Node::init() || !makePicture) {
        return false;
    }
    _makePicture = std::move(makePicture);
    _copies = engine::Node::create();
    addChild(_copies, -1);
    _picture = _makePicture();
    addChild(_picture, 0);
    layOutCopies();
    return true;
}

void Backdrop::onVisibleRectChanged()
{
    layOutCopies();
}

void Backdrop::setPosition(const engine::Vec2& position)
{
    Node::setPosition(position);
    if (_copies) {
        layOutCopies();
    }
}

void Backdrop::layOutCopies()
{
    _copies->removeAllChildren();
    const engine::Size extent = _picture->getContentSize();
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The visible area in this node's space (screens sit at the world origin).
    const engine::Vec2 centre = getPosition();
    const float left = centre.x - extent.width / 2 - origin.x;
    const float right = origin.x + visible.width - (centre.x + extent.width / 2);
    const float bottom = centre.y - extent.height / 2 - origin.y;
    const float top = origin.y + visible.height - (centre.y + extent.height / 2);
    const int toLeft = copiesNeeded(left, extent.width);
    const int toRight = copiesNeeded(right, extent.width);
    const int below = copiesNeeded(bottom, extent.height);
    const int above = copiesNeeded(top, extent.height);
    for (int column = -toLeft; column <= toRight; ++column) {
        for (int row = -below; row <= above; ++row) {
            if (column == 0 && row == 0) {
                continue;
            }
            engine::Sprite* copy = _makePicture();
            // Every other copy is mirrored, so each seam joins a picture edge to its own reflection.
            copy->setFlippedX(column % 2 != 0);
            copy->setFlippedY(row % 2 != 0);
            copy->setPosition(_picture->getPosition() + engine::Vec2{extent.width * static_cast<float>(column),
                                                                     extent.height * static_cast<float>(row)});
            _copies->addChild(copy);
        }
    }
}
