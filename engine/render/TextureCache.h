#pragma once

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Pictures by key, loaded once. A key is the name a picture was asked for by; pictures loaded
// from files answer to their resolved path as well.
class TextureCache {
public:
    static TextureCache* getInstance();

    // Loads through FileUtils (so the decode hook applies) unless already cached; null, with one
    // log line, when the file is missing or does not decode.
    Texture2D* addImage(const std::string& path);
    // Puts an existing texture under `key`, replacing what was there.
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();

    std::size_t getTextureCount() const;

private:
    TextureCache() = default;

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
