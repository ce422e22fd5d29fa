#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

// One finger (or the mouse) from its begin to its end. Locations are in design units, y up.
class Touch : public Ref {
public:
    Touch() = default;
    Touch(int id, const Vec2& location) : _id(id), _start(location), _previous(location), _location(location) {}

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    // A later position of the same finger.
    void moveTo(const Vec2& location)
    {
        _previous = _location;
        _location = location;
    }

private:
    int _id = 0;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _location;
};

}  // namespace engine
