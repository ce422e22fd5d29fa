#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Rect.h"

namespace engine {

// One frame of a sprite sheet as its .plist describes it.
struct SpriteSheetFrame {
    std::string name;
    Rect rect;  // in the picture's units, before rotation
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

// A sprite-sheet .plist read whole (format versions 0 to 3).
struct SpriteSheet {
    int format = 0;
    // The picture the metadata names, as written there; empty when it names none.
    std::string textureName;
    std::vector<SpriteSheetFrame> frames;
    int malformedFrames = 0;

    // The rectangle a frame covers in its picture: a rotated frame lies turned by a quarter.
    static Rect coveredRect(const SpriteSheetFrame& frame);
};

// Nothing, with the reason in `error`, when the text is not a sheet of a known format.
std::optional<SpriteSheet> parseSpriteSheet(std::string_view plistText, std::string* error);

}  // namespace engine
