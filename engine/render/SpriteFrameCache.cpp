#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/AssetFailures.h"
#include "engine/render/SpriteSheet.h"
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
std::string textureNameFor(const SpriteSheet& sheet, const std::string& plist)
{
    if (!sheet.textureName.empty()) {
        return sheet.textureName.front() == '/' ? sheet.textureName : directoryOf(plist) + sheet.textureName;
    }
    return withExtension(plist, ".png");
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

bool SpriteFrameCache::addSheet(const std::string& plistText, const std::string& sheetName,
                                const std::string& textureFile, Texture2D* texture)
{
    std::string error;
    const std::optional<SpriteSheet> sheet = parseSpriteSheet(plistText, &error);
    if (!sheet) {
        log("SpriteFrameCache: sheet \"%s\" is malformed: %s", sheetName.c_str(), error.c_str());
        assetfailures::report("sheet \"" + sheetName + "\"", FileUtils::getInstance().fullPathForFilename(sheetName));
        return false;
    }
    if (!texture) {
        texture = TextureCache::getInstance()->addImage(textureFile.empty() ? textureNameFor(*sheet, sheetName)
                                                                            : textureFile);
        if (!texture) {
            return false;
        }
    }
    std::unordered_set<std::string>& names = _sheets[sheetName];
    for (const SpriteSheetFrame& fields : sheet->frames) {
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, fields.rect, fields.rotated, fields.offset, fields.originalSize);
        _frames[fields.name] = frame;
        names.insert(fields.name);
        for (const std::string& alias : fields.aliases) {
            _frames[alias] = frame;
            names.insert(alias);
        }
    }
    if (sheet->malformedFrames > 0) {
        log("SpriteFrameCache: sheet \"%s\": %d malformed frames left out", sheetName.c_str(), sheet->malformedFrames);
    }
    return true;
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
        assetfailures::report("frame \"" + name + "\"", "");
        return nullptr;
    }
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
