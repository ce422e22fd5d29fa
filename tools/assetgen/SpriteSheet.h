#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {

// Frames packed into one PNG texture, described by a sprite-sheet .plist (format 2: frame,
// offset, rotated, source colour rectangle and source size per frame). Frames are neither
// trimmed nor rotated, so every frame is its whole picture.
class SpriteSheet {
public:
    // `plistName` like "balls.plist"; the texture is named after it ("balls.png").
    explicit SpriteSheet(std::string plistName);

    // Frame names are unique within a sheet.
    void add(const std::string& frameName, Canvas picture);
    bool contains(const std::string& frameName) const;
    // The picture of a frame added before; asserts when absent.
    const Canvas& frame(const std::string& frameName) const;

    // Packs the frames and writes the texture and the .plist.
    void write(Pack& pack);

    const std::string& plistName() const { return _plistName; }
    const std::string& textureName() const { return _textureName; }

private:
    struct Frame {
        std::string name;
        Canvas picture;
        int x = 0;
        int y = 0;
    };
    struct Layout {
        int width = 0;
        int height = 0;
    };
    Layout pack(std::vector<Frame*>& order) const;

    std::string _plistName;
    std::string _textureName;
    std::vector<Frame> _frames;
};

}  // namespace assetgen
