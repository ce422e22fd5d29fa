#include "engine/render/TextureCache.h"

#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (Texture2D* cached = getTextureForKey(path)) {
        return cached;
    }
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> candidates = files.fullPathsForFilename(path);
    if (candidates.empty()) {
        log("TextureCache: picture \"%s\" not found", path.c_str());
        return nullptr;
    }
    // A copy that does not decode (a damaged download in front of the built-in picture) gives way
    // to the next one found.
    std::string firstFailure;
    for (const std::string& fullPath : candidates) {
        Texture2D* texture = getTextureForKey(fullPath);
        std::string whyNot;
        if (!texture) {
            texture = Texture2D::createWithData(files.getDataFromFile(fullPath), &whyNot);
        }
        if (!texture) {
            if (firstFailure.empty()) {
                firstFailure = "\"" + fullPath + "\": " + whyNot;
            }
            continue;
        }
        if (!firstFailure.empty()) {
            log("TextureCache: cannot decode %s; using \"%s\" instead", firstFailure.c_str(), fullPath.c_str());
        }
        _textures[path] = texture;
        _textures[fullPath] = texture;
        return texture;
    }
    log("Texture2D: cannot decode %s", firstFailure.c_str());
    return nullptr;
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key)
{
    if (texture) {
        _textures[key] = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    const auto it = _textures.find(key);
    return it == _textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    const auto it = _textures.find(key);
    if (it != _textures.end()) {
        removeTexture(it->second.get());
    }
}

void TextureCache::removeTexture(Texture2D* texture)
{
    // Holds the texture until every key naming it is gone.
    const RefPtr<Texture2D> keep = texture;
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeAllTextures()
{
    _textures.clear();
}

void TextureCache::removeUnusedTextures()
{
    // A texture under several keys is held once per key.
    std::unordered_map<Texture2D*, unsigned> keyCount;
    for (const auto& entry : _textures) {
        ++keyCount[entry.second.get()];
    }
    std::unordered_set<Texture2D*> unused;
    for (const auto& [texture, count] : keyCount) {
        if (texture->getReferenceCount() == count) {
            unused.insert(texture);
        }
    }
    std::erase_if(_textures, [&unused](const auto& entry) { return unused.contains(entry.second.get()); });
}

std::size_t TextureCache::getTextureCount() const
{
    std::unordered_set<const Texture2D*> distinct;
    for (const auto& entry : _textures) {
        distinct.insert(entry.second.get());
    }
    return distinct.size();
}

}  // namespace engine
