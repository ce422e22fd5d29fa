#include "tools/assetgen/SpriteSheet.h"

#include <algorithm>
#include <cassert>
#include <climits>

#include "tools/assetgen/Plist.h"

namespace assetgen {
namespace {

// Empty pixels between frames, so that filtering never picks up a neighbour.
constexpr int kPadding = 2;
// In design units: the sharp pack doubles every side, and the game decodes no side above 4096.
constexpr int kMaxTextureSide = 2048;

}  // namespace

SpriteSheet::SpriteSheet(std::string plistName) : _plistName(std::move(plistName))
{
    _textureName = _plistName.substr(0, _plistName.rfind('.')) + ".png";
}

void SpriteSheet::add(const std::string& frameName, Canvas picture)
{
    assert(!contains(frameName) && "frame added twice");
    _frames.push_back(Frame{frameName, std::move(picture)});
}

bool SpriteSheet::contains(const std::string& frameName) const
{
    return std::any_of(_frames.begin(), _frames.end(), [&](const Frame& f) { return f.name == frameName; });
}

const Canvas& SpriteSheet::frame(const std::string& frameName) const
{
    const auto it = std::find_if(_frames.begin(), _frames.end(), [&](const Frame& f) { return f.name == frameName; });
    assert(it != _frames.end() && "no such frame");
    return it->picture;
}

// Shelf packing, tallest first, at the power-of-two width that needs the least area.
SpriteSheet::Layout SpriteSheet::pack(std::vector<Frame*>& order) const
{
    std::sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) {
        if (a->picture.height() != b->picture.height())
            return a->picture.height() > b->picture.height();
        if (a->picture.width() != b->picture.width())
            return a->picture.width() > b->picture.width();
        return a->name < b->name;
    });
    int widest = 0;
    for (const Frame* f : order)
        widest = std::max(widest, f->picture.width() + kPadding);

    Layout best{0, 0};
    long bestArea = LONG_MAX;
    for (int width = 64; width <= kMaxTextureSide; width *= 2) {
        if (width < widest)
            continue;
        int x = 0;
        int y = 0;
        int shelf = 0;
        for (const Frame* f : order) {
            const int w = f->picture.width() + kPadding;
            if (x + w > width) {
                y += shelf;
                x = 0;
                shelf = 0;
            }
            x += w;
            shelf = std::max(shelf, f->picture.height() + kPadding);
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
    for (Frame* f : order) {
        const int w = f->picture.width() + kPadding;
        if (x + w > best.width) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        f->x = x;
        f->y = y;
        x += w;
        shelf = std::max(shelf, f->picture.height() + kPadding);
    }
    return best;
}

void SpriteSheet::write(Pack& pack)
{
    std::vector<Frame*> order;
    for (Frame& f : _frames)
        order.push_back(&f);
    const Layout layout = this->pack(order);

    Canvas texture(layout.width, layout.height);
    for (const Frame* f : order)
        texture.paint(f->picture, f->x, f->y);
    pack.addFile(_textureName, encodePng(texture));

    PlistDocument document;
    PlistDict framesDict = document.root().addDict("frames");
    std::vector<const Frame*> byName(order.begin(), order.end());
    std::sort(byName.begin(), byName.end(), [](const Frame* a, const Frame* b) { return a->name < b->name; });
    for (const Frame* f : byName) {
        const int w = f->picture.width();
        const int h = f->picture.height();
        PlistDict entry = framesDict.addDict(f->name);
        entry.addString("frame", rectString(f->x, f->y, w, h));
        entry.addString("offset", pointString(0, 0));
        entry.addBool("rotated", false);
        entry.addString("sourceColorRect", rectString(0, 0, w, h));
        entry.addString("sourceSize", pointString(w, h));
        pack.addThumbnail(_plistName, f->name, f->picture);
    }
    PlistDict metadata = document.root().addDict("metadata");
    metadata.addInteger("format", 2);
    metadata.addString("realTextureFileName", _textureName);
    metadata.addString("size", pointString(layout.width, layout.height));
    metadata.addString("textureFileName", _textureName);
    pack.addFile(_plistName, document.toBytes());
}

}  // namespace assetgen
