#pragma once

#include <future>
#include <string>
#include <unordered_map>
#include <vector>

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
    // With a content scale of 2 a picture of the same name in the "2x" folder is taken when there
    // is one, at content scale 2: the same design size, twice the pixels.
    Texture2D* addImage(const std::string& path);
    // Starts reading and decoding pictures on threads of their own, so that a later addImage of
    // the same name only turns the pixels into a texture, waiting for a decoding still under way.
    // A picture that does not decode there is loaded the usual way. Main thread.
    void decodeInBackground(const std::vector<std::string>& paths);

    // `over` drawn over `under` (pictures of one size and density, centred on each other) as
    // one picture, made once and kept under the key this returns; the two are not kept. Drawn
    // one texel a pixel it shows what the two drawn in turn show, filling each pixel once. A
    // change of pixel density makes it again from the two at the new density. Empty when either
    // is missing or the two differ in size or density.
    std::string addStackedImage(const std::string& under, const std::string& over);

    // Puts an existing texture under `key`, replacing what was there.
    void addTexture(Texture2D* texture, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;

    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();

    std::size_t getTextureCount() const;

    // The pixel density pictures are loaded at (1 or 2). A change reloads every picture loaded
    // from a file in place, so sprites keep their textures and their design sizes.
    void setContentScale(float scale);
    float getContentScale() const { return _contentScale; }

private:
    TextureCache() = default;
    ~TextureCache();
    struct Candidate {
        std::string file;
        float scale;
    };
    struct Decoded {
        Candidate candidate;
        Texture2D::PixelsPtr pixels;
    };
    // The pixels of `over` blended over `under`, at the current density; null when they do not stack.
    Texture2D::PixelsPtr stackPixels(const std::string& under, const std::string& over);
    // The texture made from a background decoding of `path`, or null.
    Texture2D* takeDecoded(const std::string& path);
    void dropDecodings();
    // The files that may hold `path`, best first, at the current content scale: the "2x" copies
    // first when the scale asks for them.
    std::vector<Candidate> locate(const std::string& path) const;

    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
    // Where each file's texture came from: the name first asked for and the file read.
    struct Source {
        std::string name;
        std::string file;
    };
    std::unordered_map<const Texture2D*, Source> _sources;
    // Pictures made by addStackedImage, with the two they were made of.
    struct Stack {
        std::string under;
        std::string over;
    };
    std::unordered_map<const Texture2D*, Stack> _stacks;
    float _contentScale = 1.0f;
    std::unordered_map<std::string, std::future<Decoded>> _decoding;
};

}  // namespace engine
