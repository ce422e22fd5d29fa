#pragma once

#include <functional>

#include "engine/ui/MenuItem.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

// A volume from 0 to 1 as a knob on a track. It is a menu item so a focus ring can reach it,
// but no menu holds it: the screen hands it the touches that begin on it (it follows the
// finger) and the left and right keys while it has the focus.
class VolumeSlider : public engine::MenuItem {
public:
    using ChangeCallback = std::function<void(float volume)>;
    static constexpr float kKeyStep = 0.1f;

    static VolumeSlider* create(float volume, ChangeCallback onChange);
    bool init(float volume, ChangeCallback onChange);

    float getVolume() const { return _volume; }
    // Moves the knob; the callback runs when the volume changed.
    void setVolume(float volume);

    // Whether a touch at this world point should move the knob.
    bool contains(const engine::Vec2& worldPoint) const;
    // The knob goes under the finger.
    void follow(const engine::Vec2& worldPoint);
    // One step for a left (down) or right (up) key.
    void step(bool up);

private:
    void placeKnob();

    float _volume = 1.0f;
    ChangeCallback _onChange;
    engine::Sprite* _track = nullptr;  // children: the tree owns them
    engine::Sprite* _knob = nullptr;
};
