#pragma once

#include <string>
#include <vector>

#include "Base/ORVNumberSingle.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"

namespace orvgames {

// A non-negative integer drawn as a row of digit pictures growing to the right from the
// counter's position (digit i at i × digit width, anchor (0, 0)). It can count up to a new
// value one step per 1/60 s tick; a lower target is shown in one jump. A negative number
// shows no digits.
class ORVNumber : public engine::Node {
public:
    static ORVNumber* create(int number, int digitWidth, const char* format, bool isSpriteFrame);
    bool init(int number, int digitWidth, const char* format, bool isSpriteFrame);

    // Shows the number at once and ends any counting on the next tick.
    void setNumber(int number);
    // Counts towards the number; calling it again while counting only moves the target.
    void setNumberWithAnimation(int number);
    void numberUpdate(float dt);

    // The target of the counting.
    int getCurrentNumber() const { return _currentNumber; }
    // The value the digits show.
    int getLastNumber() const { return _lastNumber; }
    // The amount added per tick (not a time).
    void setNumberUpdateInterval(int step) { _updateStep = step; }

    // Most significant digit first; 0 gives {0}, a negative number nothing.
    static std::vector<int> getIntArray(int number);

    // The digit sprites, most significant first.
    const std::vector<engine::RefPtr<ORVNumberSingle>>& getDigitSprites() const { return _numberSprites; }

private:
    void addDigitSprite(int index, int digit);

    std::vector<engine::RefPtr<ORVNumberSingle>> _numberSprites;
    int _digitCount = 0;
    int _digitWidth = 21;
    std::string _imageFormat;
    bool _isSpriteFrame = false;
    int _updateStep = 1;
    int _currentNumber = 0;
    int _lastNumber = 0;
};

}  // namespace orvgames
