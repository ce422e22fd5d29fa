#pragma once

#include <string>

#include "engine/render/Sprite.h"

namespace orvgames {

// One decimal digit drawn from a picture set named by a printf pattern with one %d, as frames
// of a loaded sprite sheet or as picture files.
class ORVNumberSingle : public engine::Sprite {
public:
    static ORVNumberSingle* create(int number, const char* format, bool isSpriteFrame);
    bool init(int number, const char* format, bool isSpriteFrame);

    // A value outside 0..9, or the digit already shown, changes nothing.
    void setNumber(int number);
    int getNumber() const { return _number; }

private:
    // The digit's picture at (0, 0) of this sprite; an empty sprite when the picture is missing.
    engine::Sprite* createDigitSprite() const;
    std::string pictureName() const;

    int _number = 0;
    std::string _imageFormat;
    bool _isSpriteFrame = false;
    engine::Sprite* _numberSprite = nullptr;  // a child: the tree owns it
};

}  // namespace orvgames
