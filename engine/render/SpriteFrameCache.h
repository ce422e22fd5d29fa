#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// Frames by name, from sprite-sheet .plist files (format versions 0 to 3: frame rectangle, offset,
// rotated flag, source size, and the aliases of version 3).
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // The texture is the one the sheet's metadata names (next to the .plist), else the .plist's
    // name with ".png". A sheet already added is not read again. False, with one log line, when the
    // sheet or its texture cannot be read; frames of a readable sheet are then left out.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // A sheet already in memory; `name` is only for log lines.
    bool addSpriteFramesWithContents(const std::string& plistText, Texture2D* texture, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, with one log line, for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    void removeUnusedSpriteFrames();

private:
    SpriteFrameCache() = default;

    bool addSheetFromFile(const std::string& plist, const std::string& textureFile, Texture2D* texture);
    bool addSheet(const std::string& plistText, const std::string& sheet, const std::string& textureFile,
                  Texture2D* texture);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    // Frame names by the sheet that added them.
    std::unordered_map<std::string, std::unordered_set<std::string>> _sheets;
};

}  // namespace engine
