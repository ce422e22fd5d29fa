/*
 * Shows the digit through a child sprite whose picture name comes from the stored pattern. When
 * the digit changes, a sprite-frame digit keeps its child and swaps the frame, while a file-based
 * digit replaces the child.
 */
#include "Base/ORVNumberSingle.h"

#include <string>

namespace orvgames {

ORVNumberSingle* ORVNumberSingle::create(int number, const char* format, bool isSpriteFrame)
{
    return engine::createWithInit<ORVNumberSingle>(number, format, isSpriteFrame);
}

bool ORVNumberSingle::init(int number, const char* format, bool isSpriteFrame)
{
    if (!Sprite::init()) {
        return false;
    }
    _number = number;
    _imageFormat = format ? format : "";
    _isSpriteFrame = isSpriteFrame;
    _numberSprite = createDigitSprite();
    addChild(_numberSprite);
    return true;
}

void ORVNumberSingle::setNumber(int number)
{
    if (number < 0 || number > 9 || number == _number) {
        return;
    }
    // Must precede pictureName and createDigitSprite, which read the digit from this field.
    _number = number;
    if (_isSpriteFrame) {
        _numberSprite->setSpriteFrame(pictureName());
        return;
    }
    removeChild(_numberSprite, true);
    _numberSprite = createDigitSprite();
    addChild(_numberSprite);
}

engine::Sprite* ORVNumberSingle::createDigitSprite() const
{
    const std::string name = pictureName();
    engine::Sprite* sprite = _isSpriteFrame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    // A blank sprite stands in, so _numberSprite is not null when it is added, removed or given a
    // new frame.
    if (!sprite) {
        sprite = Sprite::create();
    }
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(engine::Vec2::ZERO);
    return sprite;
}

std::string ORVNumberSingle::pictureName() const
{
    // The pattern is substituted, not handed to printf, so no other conversion in it can misread.
    std::string name = _imageFormat;
    // "num_%d.png" with digit 7 becomes "num_7.png". A pattern without %d is used as it is.
    const std::size_t at = name.find("%d");
    if (at != std::string::npos) {
        name.replace(at, 2, std::to_string(_number));
    }
    return name;
}

}  // namespace orvgames
