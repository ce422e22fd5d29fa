#include "engine/render/TextureCache.h"

#include <unordered_set>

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
    const std::string fullPath = files.fullPathForFilename(path);
    if (fullPath.empty()) {
        log("TextureCache: picture \"%s\" not found", path.c_str());
        return nullptr;
    }
    if (Texture2D* cached = getTextureForKey(fullPath)) {
        _textures[path] = cached;
        return cached;
    }
    Texture2D* texture = Texture2D::createWithData(files.getDataFromFile(fullPath), path);
    if (!texture) {
        return nullptr;
    }
    _textures[path] = texture;
    _textures[fullPath] = texture;
    return texture;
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
