/*
 * Keeps a volume from 0 to 1 and places a knob on a track to show it. Dragging and key steps both
 * end in setVolume, which clamps, rounds, moves the knob and reports the change. The slider does
 * not listen for touches here, so its owner calls contains() and follow().
 */
#include "screens/VolumeSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Sprite.h"

namespace {

// The knob stays inside the track by this much at either end.
constexpr float kTrackInset = 10.0f;
// Touches this far above or below the track still take the knob.
constexpr float kTouchSlack = 20.0f;

}  // namespace

VolumeSlider* VolumeSlider::create(float volume, ChangeCallback onChange)
{
    auto* slider = new VolumeSlider();
    if (slider->init(volume, std::move(onChange))) {
        slider->autorelease();
        return slider;
    }
    delete slider;
    return nullptr;
}

bool VolumeSlider::init(float volume, ChangeCallback onChange)
{
    if (!MenuItem::init(nullptr)) {
        return false;
    }
    _onChange = std::move(onChange);
    _track = engine::Sprite::createWithSpriteFrameNameOrEmpty("slidertrack.png");
    _knob = engine::Sprite::createWithSpriteFrameNameOrEmpty("sliderknob.png");
    const engine::Size track = _track->getContentSize();
    const engine::Size knob = _knob->getContentSize();
    setContentSize({track.width, std::max(track.height, knob.height)});
    setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    _track->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(_track);
    addChild(_knob, 1);
    // Set directly rather than through setVolume, so the owner is not called back for the value it
    // just gave.
    _volume = std::clamp(volume, 0.0f, 1.0f);
    placeKnob();
    return true;
}

void VolumeSlider::setVolume(float volume)
{
    // Whole tenths and the ends stay exact however the steps add up.
    const float clamped = std::round(std::clamp(volume, 0.0f, 1.0f) * 100.0f) / 100.0f;
    // A drag within the same hundredth stays silent, so the callback runs only on a real change.
    if (clamped == _volume) {
        return;
    }
    _volume = clamped;
    placeKnob();
    if (_onChange) {
        _onChange(_volume);
    }
}

bool VolumeSlider::contains(const engine::Vec2& worldPoint) const
{
    const engine::Vec2 local = convertToNodeSpace(worldPoint);
    const engine::Size size = getContentSize();
    return local.x >= -kTrackInset && local.x <= size.width + kTrackInset && local.y >= -kTouchSlack &&
           local.y <= size.height + kTouchSlack;
}

void VolumeSlider::follow(const engine::Vec2& worldPoint)
{
    // A track 220 wide leaves 200 for the knob, so a touch at x = 60 gives (60 - 10) / 200 = 0.25.
    // A width of 20 or less leaves no span to divide by.
    const float span = getContentSize().width - 2 * kTrackInset;
    if (span <= 0.0f) {
        return;
    }
    setVolume((convertToNodeSpace(worldPoint).x - kTrackInset) / span);
}

void VolumeSlider::step(bool up)
{
    setVolume(_volume + (up ? kKeyStep : -kKeyStep));
}

void VolumeSlider::placeKnob()
{
    // The reverse of follow(): 0.25 on a track 220 wide puts the knob at 10 + 200 * 0.25 = 60.
    const float span = getContentSize().width - 2 * kTrackInset;
    _knob->setPosition(kTrackInset + span * _volume, getContentSize().height / 2);
}
