/*
 * Gathers named pictures, places them in one texture and writes that texture with a plist saying
 * where each frame lies. `write` settles which part of each picture is kept and where it goes,
 * then copies pixels and lists the entries. A full pack trims and places the frames itself; a
 * pictures-only pack reads both from the plain pack's plist, so the plain pack has to be written
 * first. Positions and sizes are in design units and are multiplied by the canvas scale only where
 * pixels are touched.
 */
#include "tools/assetgen/SpriteSheet.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdio>
#include <cstring>
#include <map>

#include "tools/assetgen/Plist.h"

namespace assetgen {
namespace {

// Empty pixels between frames, so that filtering never picks up a neighbour.
constexpr int kPadding = 2;
// In design units: the sharp pack doubles every side, and the game decodes no side above 4096.
constexpr int kMaxTextureSide = 2048;
// Transparent units kept round a trimmed frame: a quad's edge then filters between transparent
// texels, as it did with the margins there. Two, because the sharp pack follows the plain pack's
// frame lists: an edge drawn at twice the pixels may leave a faint texel in the unit next to
// what shows at one pixel a unit.
constexpr int kBorder = 2;

// The value after <key>key</key> in a plist <dict>.
pugi::xml_node valueFor(pugi::xml_node dict, const char* key)
{
    // Keys and values are siblings in a plist dict, so the value is whatever node follows the
    // matching key.
    for (pugi::xml_node child = dict.child("key"); child; child = child.next_sibling("key")) {
        if (std::strcmp(child.text().get(), key) == 0)
            return child.next_sibling();
    }
    // An empty node. pugixml gives it empty text and no children, so a missing key, even a nested
    // one, ends as a failed parse in readRect or readPoint.
    return {};
}

bool readRect(pugi::xml_node dict, const char* key, SpriteSheet::Area& out)
{
    // "{{2,4},{30,40}}" gives x 2, y 4, width 30 and height 40. With fewer than four numbers the
    // result is false and `out` may be partly written.
    return std::sscanf(valueFor(dict, key).text().get(), "{{%d,%d},{%d,%d}}", &out.x, &out.y, &out.width,
                       &out.height) == 4;
}

bool readPoint(pugi::xml_node dict, const char* key, int& x, int& y)
{
    return std::sscanf(valueFor(dict, key).text().get(), "{%d,%d}", &x, &y) == 2;
}

}  // namespace

SpriteSheet::SpriteSheet(std::string plistName) : _plistName(std::move(plistName))
{
    // Built from the member, because the parameter has been moved from by now. A name without a
    // dot keeps its whole length and gets ".png" added.
    _textureName = _plistName.substr(0, _plistName.rfind('.')) + ".png";
}

void SpriteSheet::add(const std::string& frameName, Canvas picture, Margins margins)
{
    // The check exists only in builds with asserts enabled, so callers have to keep names unique
    // themselves; readPlainLayout's count comparison relies on it.
    assert(!contains(frameName) && "frame added twice");
    _frames.push_back(Frame{frameName, std::move(picture), margins, Area{}, 0, 0});
}

bool SpriteSheet::contains(const std::string& frameName) const
{
    return std::any_of(_frames.begin(), _frames.end(), [&](const Frame& f) { return f.name == frameName; });
}

const Canvas& SpriteSheet::frame(const std::string& frameName) const
{
    // The returned reference points into `_frames`, so a later `add` may invalidate it.
    const auto it = std::find_if(_frames.begin(), _frames.end(), [&](const Frame& f) { return f.name == frameName; });
    assert(it != _frames.end() && "no such frame");
    return it->picture;
}

SpriteSheet::Area SpriteSheet::trimmedArea(const Canvas& picture)
{
    const Area whole{0, 0, picture.width(), picture.height()};
    const int scale = picture.scale();
    int minX = INT_MAX;
    int minY = INT_MAX;
    int maxX = -1;
    int maxY = -1;
    picture.flush();
    for (int y = 0; y < picture.pixelHeight(); ++y) {
        const std::uint32_t* row = picture.row(y);
        for (int x = 0; x < picture.pixelWidth(); ++x) {
            // Alpha is the top byte of a pixel, so even the faintest non-zero alpha counts as
            // visible. The bounds collected here are in pixels and inclusive.
            if (row[x] >> 24) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0)
        return whole;
    // Whole units round the pixels, then the border.
    int left = std::max(0, minX / scale - kBorder);
    // The right edge is exclusive and rounded up to whole units: at scale 2, a last pixel of 5
    // gives 7 / 2 = 3 units and a last pixel of 6 gives 4. The border is then added and clamped to
    // the picture.
    int right = std::min(whole.width, (maxX + scale) / scale + kBorder);
    int top = std::max(0, minY / scale - kBorder);
    int bottom = std::min(whole.height, (maxY + scale) / scale + kBorder);
    // Sheets write whole-unit offsets: an odd difference in size takes one more unit.
    if ((whole.width - (right - left)) % 2 != 0)
        right < whole.width ? ++right : --left;
    // In a picture 20 high, a kept part from 3 to 10 differs by 13, so it grows to 11 and differs
    // by 12. Growing the other way cannot pass zero: a part touching both edges differs by 0 and
    // never gets here.
    if ((whole.height - (bottom - top)) % 2 != 0)
        bottom < whole.height ? ++bottom : --top;
    return {left, top, right - left, bottom - top};
}

// Shelf packing, tallest first, at the power-of-two width that needs the least area.
SpriteSheet::Layout SpriteSheet::pack(std::vector<Frame*>& order) const
{
    // Needs `kept` to be set for every frame. The name breaks ties, so the layout does not depend
    // on the order in which frames were added.
    std::sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) {
        if (a->kept.height != b->kept.height)
            return a->kept.height > b->kept.height;
        if (a->kept.width != b->kept.width)
            return a->kept.width > b->kept.width;
        return a->name < b->name;
    });
    int widest = 0;
    for (const Frame* f : order)
        widest = std::max(widest, f->kept.width + kPadding);

    Layout best{0, 0};
    long bestArea = LONG_MAX;
    // A trial run for each width, which only measures the height. On equal areas the narrower
    // width stays, because the comparison below is strict.
    for (int width = 64; width <= kMaxTextureSide; width *= 2) {
        if (width < widest)
            continue;
        int x = 0;
        int y = 0;
        int shelf = 0;
        for (const Frame* f : order) {
            const int w = f->kept.width + kPadding;
            // A frame may fill the shelf exactly: at width 64, two frames 30 wide take 32 each
            // with padding and fit, and a third opens a new shelf below the tallest so far.
            if (x + w > width) {
                y += shelf;
                x = 0;
                shelf = 0;
            }
            x += w;
            shelf = std::max(shelf, f->kept.height + kPadding);
        }
        const int height = y + shelf;
        const long area = static_cast<long>(width) * height;
        if (height <= kMaxTextureSide && area < bestArea) {
            bestArea = area;
            best = {width, height};
        }
    }
    assert(best.width > 0 && "frames do not fit in one texture");

    int x = 0;
    int y = 0;
    int shelf = 0;
    // Repeats the trial's placement rule at the chosen width, this time storing positions. The two
    // loops must stay identical, or frames could land outside the measured size.
    for (Frame* f : order) {
        const int w = f->kept.width + kPadding;
        if (x + w > best.width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += w;
        shelf = std::max(shelf, f->kept.height + kPadding);
    }
    return best;
}

// Fills `kept`, `x` and `y` of each frame and the texture size from the plain pack's plist. On
// failure some frames may already be changed, so the caller has to stop.
bool SpriteSheet::readPlainLayout(Pack& pack, Layout& layout)
{
    if (pack.plainRoot().empty()) {
        pack.fail(_plistName + ": the sharp sheets follow the plain pack's frame lists: give --plain PLAIN");
        return false;
    }
    const std::string path = (pack.plainRoot() / _plistName).string();
    pugi::xml_document document;
    if (!document.load_file(path.c_str())) {
        pack.fail("cannot read the plain frame list " + path);
        return false;
    }
    const pugi::xml_node root = document.child("plist").child("dict");
    const pugi::xml_node frames = valueFor(root, "frames");
    std::map<std::string, pugi::xml_node> entries;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key"))
        entries[key.text().get()] = key.next_sibling("dict");
    int width = 0;
    int height = 0;
    // Equal counts here and a match for every frame below together prove that both sides hold the
    // same names.
    if (!readPoint(valueFor(root, "metadata"), "size", width, height) || entries.size() != _frames.size()) {
        pack.fail(path + " does not list this sheet's frames: write the plain pack again");
        return false;
    }
    for (Frame& f : _frames) {
        const auto it = entries.find(f.name);
        Area placed;
        int sourceWidth = 0;
        int sourceHeight = 0;
        // The order of the tests matters: the entry is read only once it is known to exist, and
        // numbers are compared only once parsed. The bounds must hold because `write` copies rows
        // with memcpy and no further checks.
        if (it == entries.end() || !readRect(it->second, "frame", placed) ||
            !readRect(it->second, "sourceColorRect", f.kept) ||
            !readPoint(it->second, "sourceSize", sourceWidth, sourceHeight) || sourceWidth != f.picture.width() ||
            sourceHeight != f.picture.height() || placed.width != f.kept.width || placed.height != f.kept.height ||
            f.kept.x < 0 || f.kept.y < 0 || f.kept.x + f.kept.width > sourceWidth ||
            f.kept.y + f.kept.height > sourceHeight || placed.x < 0 || placed.y < 0 ||
            placed.x + placed.width > width || placed.y + placed.height > height) {
            pack.fail(path + ": frame " + f.name + " is missing or of another size: write the plain pack again");
            return false;
        }
        f.x = placed.x;
        f.y = placed.y;
    }
    layout = {width, height};
    return true;
}

void SpriteSheet::write(Pack& pack)
{
    // Pointers into `_frames`, so nothing may be added to the sheet while they are in use.
    std::vector<Frame*> order;
    for (Frame& f : _frames)
        order.push_back(&f);
    Layout layout;
    if (pack.picturesOnly()) {
        if (!readPlainLayout(pack, layout))
            return;
    } else {
        for (Frame& f : _frames) {
            f.kept =
                f.margins == Margins::Keep ? Area{0, 0, f.picture.width(), f.picture.height()} : trimmedArea(f.picture);
        }
        // `this->` is needed because the parameter `pack` hides the method of that name.
        layout = this->pack(order);
    }

    // Pixels copied as they are: the kept part of each picture, at its place in the texture.
    Canvas texture(layout.width, layout.height);
    // One scale serves both source and target, so the pictures must have been drawn at the
    // texture's scale. At scale 2, a part 10 wide kept from x 3 and placed at x 12 copies 20
    // pixels per row from column 6 to column 24.
    const int scale = texture.scale();
    texture.flush();
    for (const Frame* f : order) {
        f->picture.flush();
        const std::size_t bytes = static_cast<std::size_t>(f->kept.width * scale) * sizeof(std::uint32_t);
        for (int y = 0; y < f->kept.height * scale; ++y) {
            std::memcpy(texture.row(f->y * scale + y) + f->x * scale,
                        f->picture.row(f->kept.y * scale + y) + f->kept.x * scale, bytes);
        }
    }
    texture.markDirty();
    pack.addFile(_textureName, encodePng(texture));

    PlistDocument document;
    PlistDict framesDict = document.root().addDict("frames");
    std::vector<const Frame*> byName(order.begin(), order.end());
    // `order` is by size after packing but by insertion in a pictures-only pack; sorting by name
    // lists the entries alike in both.
    std::sort(byName.begin(), byName.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });
    for (const Frame* f : byName) {
        const int w = f->picture.width();
        const int h = f->picture.height();
        const Area& k = f->kept;
        // From the whole picture's centre to the kept part's, y up; whole units by trimmedArea.
        const int offsetX = (2 * k.x + k.width - w) / 2;
        // In a picture 20 high, a part 8 high kept from y 3 gives (20 - 6 - 8) / 2 = 3: its centre
        // lies 7 below the top, 3 above the picture's centre at 10.
        const int offsetY = (h - 2 * k.y - k.height) / 2;
        PlistDict entry = framesDict.addDict(f->name);
        entry.addString("frame", rectString(f->x, f->y, k.width, k.height));
        entry.addString("offset", pointString(offsetX, offsetY));
        entry.addBool("rotated", false);
        entry.addString("sourceColorRect", rectString(k.x, k.y, k.width, k.height));
        entry.addString("sourceSize", pointString(w, h));
        pack.addThumbnail(_plistName, f->name, f->picture);
    }
    PlistDict metadata = document.root().addDict("metadata");
    metadata.addInteger("format", 2);
    metadata.addString("realTextureFileName", _textureName);
    // In design units at any scale. readPlainLayout reads this string back as the texture size and
    // as the limit for frame positions.
    metadata.addString("size", pointString(layout.width, layout.height));
    metadata.addString("textureFileName", _textureName);
    pack.addFile(_plistName, document.toBytes());
}

}  // namespace assetgen
