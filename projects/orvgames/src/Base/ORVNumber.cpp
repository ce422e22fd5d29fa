/*
 * Keeps one child sprite per decimal digit and adds or drops sprites as the length of the number
 * changes. setNumber does all the redrawing; setNumberWithAnimation only stores a target and
 * schedules numberUpdate, which calls setNumber on each tick until the shown value meets the
 * target.
 */
#include "Base/ORVNumber.h"

namespace orvgames {
namespace {

constexpr float kTickInterval = 1.0f / 60.0f;

}  // namespace

ORVNumber* ORVNumber::create(int number, int digitWidth, const char* format, bool isSpriteFrame)
{
    return engine::createWithInit<ORVNumber>(number, digitWidth, format, isSpriteFrame);
}

bool ORVNumber::init(int number, int digitWidth, const char* format, bool isSpriteFrame)
{
    if (!Node::init()) {
        return false;
    }
    _digitWidth = digitWidth;
    _imageFormat = format ? format : "";
    _isSpriteFrame = isSpriteFrame;
    _currentNumber = number;
    _lastNumber = number;
    const std::vector<int> digits = getIntArray(number);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        addDigitSprite(static_cast<int>(i), digits[i]);
    }
    _digitCount = static_cast<int>(_numberSprites.size());
    return true;
}

void ORVNumber::setNumber(int number)
{
    _currentNumber = number;
    _lastNumber = number;
    const std::vector<int> digits = getIntArray(number);
    const int length = static_cast<int>(digits.size());
    // Going from 99 to 100 adds one sprite at index 2; the last loop then gives the older two
    // their new digits, 1 and 0.
    for (int i = _digitCount; i < length; ++i) {
        addDigitSprite(i, digits[static_cast<std::size_t>(i)]);
    }
    // Drops the rightmost sprites first, so those left keep their positions. A negative number has
    // length 0 and drops them all.
    while (length < _digitCount) {
        removeChild(_numberSprites.back(), true);
        _numberSprites.pop_back();
        --_digitCount;
    }
    _digitCount = static_cast<int>(_numberSprites.size());
    for (int i = 0; i < _digitCount; ++i) {
        _numberSprites[static_cast<std::size_t>(i)]->setNumber(digits[static_cast<std::size_t>(i)]);
    }
}

void ORVNumber::setNumberWithAnimation(int number)
{
    _currentNumber = number;
    schedule(&ORVNumber::numberUpdate, kTickInterval);
}

void ORVNumber::numberUpdate(float)
{
    if (_lastNumber < _currentNumber) {
        // setNumber overwrites the target with the value it shows, so the target is saved and put
        // back; otherwise counting would end after one step.
        const int target = _currentNumber;
        setNumber(_lastNumber + _updateStep);
        _currentNumber = target;
        return;
    }
    // Also settles an overshoot: with step 5 and target 12 the digits show 5, 10, 15 and then 12.
    if (_currentNumber < _lastNumber) {
        setNumber(_currentNumber);
    }
    unschedule(&ORVNumber::numberUpdate);
}

std::vector<int> ORVNumber::getIntArray(int number)
{
    std::vector<int> digits;
    if (number < 0) {
        return digits;
    }
    // The body runs before the test so that 0 still yields one digit. 305 gives 5, 0, 3, each put
    // in front, hence {3, 0, 5}.
    do {
        digits.insert(digits.begin(), number % 10);
        number /= 10;
    } while (number > 0);
    return digits;
}

void ORVNumber::addDigitSprite(int index, int digit)
{
    ORVNumberSingle* sprite = ORVNumberSingle::create(digit, _imageFormat.c_str(), _isSpriteFrame);
    sprite->setAnchorPoint(engine::Vec2::ZERO);
    sprite->setPosition(static_cast<float>(index * _digitWidth), 0.0f);
    addChild(sprite);
    _numberSprites.insert(_numberSprites.begin() + index, sprite);
}

}  // namespace orvgames
