/*
 * Turns sprite-sheet property lists into named frames that share one texture. The sheet loaders
 * all end in addSheet, which parses the text, checks the format, settles the texture and only then
 * lets addFrames store the frames. _frames answers lookups by name, while _sheets remembers which
 * names a sheet brought in; that record is both the already-loaded test and the list used to take
 * a sheet out again. Adding or removing a single frame touches _frames only.
 */
#include "engine/render/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Plist.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Keeps the trailing slash so that a file name can be appended directly: "ui/a.plist" gives "ui/",
// and "a.plist" gives an empty string.
std::string directoryOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withExtension(const std::string& path, const char* extension)
{
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of('/');
    // A dot counts only when it comes after the last slash. "v1.2/hero" therefore has no extension
    // and becomes "v1.2/hero.png", not "v1.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + extension;
}

// The texture file a sheet names in its metadata, relative to the sheet.
std::string textureNameFromMetadata(const PlistValue& root, const std::string& plist)
{
    const PlistValue* metadata = root.find("metadata");
    if (metadata) {
        std::string name = metadata->stringFor("realTextureFileName");
        if (name.empty()) {
            name = metadata->stringFor("textureFileName");
        }
        if (!name.empty()) {
            // A name with a leading slash is taken as it stands; otherwise "a.png" named by
            // "ui/a.plist" becomes "ui/a.png".
            return name.front() == '/' ? name : directoryOf(plist) + name;
        }
    }
    return withExtension(plist, ".png");
}

// The common form that every sheet format is reduced to, so addFrames needs no knowledge of the
// format.
struct FrameFields {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// Reads the keys that belong to the given format and returns false for a frame without a positive
// width and height. On false `out` may be partly filled, so the caller has to discard it.
bool readFrame(const PlistValue& dict, int format, FrameFields& out)
{
    switch (format) {
        case 0:
            out.rect = {dict.floatFor("x"), dict.floatFor("y"), dict.floatFor("width"), dict.floatFor("height")};
            out.offset = {dict.floatFor("offsetX"), dict.floatFor("offsetY")};
            // The sign is dropped because the check after the switch treats a size of zero or less
            // as missing: -64 counts as 64 here.
            out.originalSize = {std::fabs(dict.floatFor("originalWidth")), std::fabs(dict.floatFor("originalHeight"))};
            break;
        case 1:
        case 2:
            out.rect = parseRectString(dict.stringFor("frame"));
            // Only format 2 reads the flag; in format 1 a "rotated" key has no effect.
            out.rotated = format == 2 && dict.boolFor("rotated");
            out.offset = parseVec2String(dict.stringFor("offset"));
            out.originalSize = parseSizeString(dict.stringFor("sourceSize"));
            break;
        case 3: {
            const Size size = parseSizeString(dict.stringFor("spriteSize"));
            const Rect textureRect = parseRectString(dict.stringFor("textureRect"));
            // The position comes from textureRect in either case, but the size prefers spriteSize
            // and falls back to textureRect when spriteSize has no positive width.
            out.rect = {textureRect.origin, size.width > 0.0f ? size : textureRect.size};
            out.rotated = dict.boolFor("textureRotated");
            out.offset = parseVec2String(dict.stringFor("spriteOffset"));
            out.originalSize = parseSizeString(dict.stringFor("spriteSourceSize"));
            break;
        }
        default:
            return false;
    }
    // Without a usable source size the frame counts as untrimmed, so its own size stands in: a
    // 30x20 frame gets an original size of 30x20.
    if (out.originalSize.width <= 0.0f || out.originalSize.height <= 0.0f) {
        out.originalSize = out.rect.size;
    }
    return out.rect.size.width > 0.0f && out.rect.size.height > 0.0f;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return &cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    // A null texture tells addSheet to find one itself, from textureFile or, when that is empty,
    // from the sheet's metadata.
    return addSheetFromFile(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    // Null has to be refused here, because further down it means "look the texture up" and would
    // load a picture the caller did not ask for.
    if (!texture) {
        log("SpriteFrameCache: sheet \"%s\" has no texture", plist.c_str());
        return false;
    }
    return addSheetFromFile(plist, std::string(), texture);
}

bool SpriteFrameCache::addSheetFromFile(const std::string& plist, const std::string& textureFile, Texture2D* texture)
{
    // The sheet is known by the name as the caller wrote it, not by its resolved path, so removal
    // needs the same spelling. A loaded sheet returns before the texture arguments are looked at;
    // passing another texture changes nothing until the sheet is removed.
    if (isSpriteFramesWithFileLoaded(plist)) {
        return true;
    }
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(plist);
    if (fullPath.empty()) {
        logWarning("SpriteFrameCache: sheet \"%s\" not found", plist.c_str());
        return false;
    }
    return addSheet(files.getStringFromFile(fullPath), plist, textureFile, texture);
}

// Skips the already-loaded test: a second call with the same name parses again, replaces frames of
// equal name and adds to the same name set.
bool SpriteFrameCache::addSpriteFramesWithContents(const std::string& plistText, Texture2D* texture,
                                                   const std::string& name)
{
    if (!texture) {
        log("SpriteFrameCache: sheet \"%s\" has no texture", name.c_str());
        return false;
    }
    return addSheet(plistText, name, std::string(), texture);
}

bool SpriteFrameCache::addSheet(const std::string& plistText, const std::string& sheet, const std::string& textureFile,
                                Texture2D* texture)
{
    std::string error;
    const std::optional<PlistValue> root = parsePlist(plistText, &error);
    // `frames` points into `root`, so `root` has to stay alive until addFrames has finished.
    const PlistValue* frames = root ? root->find("frames") : nullptr;
    if (!frames || !frames->isDict()) {
        log("SpriteFrameCache: sheet \"%s\" is malformed: %s", sheet.c_str(), root ? "no frames" : error.c_str());
        return false;
    }
    const PlistValue* metadata = root->find("metadata");
    // A sheet without metadata is read as format 0.
    const int format = metadata ? metadata->intFor("format", 0) : 0;
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: sheet \"%s\" has unsupported format %d", sheet.c_str(), format);
        return false;
    }
    // The texture is looked up only once the sheet has proved readable, so a malformed sheet does
    // not load a picture.
    if (!texture) {
        texture = TextureCache::getInstance()->addImage(textureFile.empty() ? textureNameFromMetadata(*root, sheet)
                                                                            : textureFile);
        if (!texture) {
            return false;
        }
    }
    // Indexing creates the sheet's entry, so from here on it counts as loaded, even if every frame
    // is then skipped. The failures above return before this and leave no entry, so a later call
    // tries again.
    addFrames(*frames, format, texture, sheet, _sheets[sheet]);
    return true;
}

void SpriteFrameCache::addFrames(const PlistValue& frames, int format, Texture2D* texture, const std::string& sheet,
                                 std::unordered_set<std::string>& names)
{
    int skipped = 0;
    for (const auto& [name, dict] : frames.entries()) {
        FrameFields fields;
        if (!dict.isDict() || !readFrame(dict, format, fields)) {
            // One bad frame does not fail the sheet; the skipped ones are counted and reported in
            // a single line after the loop.
            ++skipped;
            continue;
        }
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, fields.rect, fields.rotated, fields.offset, fields.originalSize);
        _frames[name] = frame;
        names.insert(name);
        if (const PlistValue* aliases = dict.find("aliases")) {
            for (const PlistValue& alias : aliases->items()) {
                // An alias is another key for the same frame object, not a copy. It is also
                // recorded in `names`, so that it leaves together with the sheet.
                _frames[alias.asString()] = frame;
                names.insert(alias.asString());
            }
        }
    }
    if (skipped > 0) {
        log("SpriteFrameCache: sheet \"%s\": %d malformed frames left out", sheet.c_str(), skipped);
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _sheets.contains(plist);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    // The name is not recorded under a sheet, and a null frame leaves whatever the name held
    // before.
    if (frame) {
        _frames[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    const auto it = _frames.find(name);
    if (it == _frames.end()) {
        logWarning("SpriteFrameCache: frame \"%s\" not found", name.c_str());
        return nullptr;
    }
    // The pointer is borrowed from the cache; a caller that keeps it beyond the frame's removal
    // needs its own reference.
    return it->second.get();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const
{
    return _frames.contains(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    _frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    const auto it = _sheets.find(plist);
    if (it == _sheets.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        _frames.erase(name);
    }
    // Comes after the loop, because the loop walks the name set stored inside this entry.
    _sheets.erase(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    _frames.clear();
    // The sheet records go too; otherwise addSheetFromFile would take the sheets for loaded and
    // not read them again.
    _sheets.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // The map's own RefPtr accounts for one reference, so a count of 1 means that nobody outside
    // holds the frame.
    std::erase_if(_frames, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace engine
