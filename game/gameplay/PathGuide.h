#pragma once

#include "engine/nodes/Node.h"

#include <string>

// The glow that runs along the track before the chain rolls in and behind the tail marker in
// the finishing sweep. Its tag holds the sample index it has reached.
class PathGuide : public engine::Node {
public:
    static PathGuide* create(const std::string& texture);

    bool isActive() const { return _emitting; }
    void resetSystem() { _emitting = true; }
    void stopSystem() { _emitting = false; }
    const std::string& getTextureName() const { return _texture; }

private:
    std::string _texture;
    bool _emitting = true;
};
