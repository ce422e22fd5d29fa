#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Pack.h"

namespace assetgen {

// Frames packed into one PNG texture, described by a sprite-sheet .plist (format 2: frame,
// offset, rotated, source colour rectangle and source size per frame). Each frame's fully
// transparent margins are left out of the texture but for a border (so filtering at the edge
// reads transparent texels as before); the offset and source size put the rest back where it was.
// Frames are never rotated.
class SpriteSheet {
public:
    enum class Margins {
        Trim,
        // For pictures the game continues past their edges or reads as a whole.
        Keep,
    };

    // `plistName` like "balls.plist"; the texture is named after it ("balls.png").
    explicit SpriteSheet(std::string plistName);

    // Frame names are unique within a sheet.
    void add(const std::string& frameName, Canvas picture, Margins margins = Margins::Trim);
    bool contains(const std::string& frameName) const;
    // The picture of a frame added before; asserts when absent.
    const Canvas& frame(const std::string& frameName) const;

    // Packs the frames and writes the texture and the .plist. A sharper copy (a pack of pictures
    // only) lays the frames out as the plain pack's .plist says.
    void write(Pack& pack);

    const std::string& plistName() const { return _plistName; }
    const std::string& textureName() const { return _textureName; }

    // In design units from the picture's top left.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Area&) const = default;
    };
    // The part of `picture` that `write` keeps: its alpha-bearing pixels and a border round them,
    // grown by a unit where needed so that the kept part's centre lies a whole number of units
    // from the picture's centre. The whole picture when it is fully transparent.
    static Area trimmedArea(const Canvas& picture);

private:
    struct Frame {
        std::string name;
        Canvas picture;
        Margins margins = Margins::Trim;
        Area kept;
        int x = 0;
        int y = 0;
    };
    struct Layout {
        int width = 0;
        int height = 0;
    };
    Layout pack(std::vector<Frame*>& order) const;
    // The plain pack's layout of this sheet; false (and the pack told why) when it does not fit.
    bool readPlainLayout(Pack& pack, Layout& layout);

    std::string _plistName;
    std::string _textureName;
    std::vector<Frame> _frames;
};

}  // namespace assetgen
