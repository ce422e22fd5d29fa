#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

#include <unordered_set>
#include <vector>

#include "engine/backends/sdl/SdlTexture.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/AssetFailures.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache cache;
    return &cache;
}

// Lists the files that could supply the picture, preferred one first, each with its content scale.
std::vector<TextureCache::Candidate> TextureCache::locate(const std::string& path) const
{
    FileUtils& files = FileUtils::getInstance();
    std::vector<Candidate> candidates;
    for (std::string& file : files.fullPathsForFilename(path)) {
        candidates.push_back({std::move(file), 1.0f});
    }
    // The "2x" copy that sits beside the picture that would be read, so a picture put in front
    // (an update) is never hidden by a sharper built-in one.
    if (_contentScale >= 2.0f && !candidates.empty() && candidates.front().file.size() > path.size() &&
        candidates.front().file.compare(candidates.front().file.size() - path.size(), path.size(), path) == 0) {
        const std::string& front = candidates.front().file;
        std::string scaled = front.substr(0, front.size() - path.size()) + "2x/" + path;
        if (files.isFileExist(scaled)) {
            // Put in front rather than in place of the normal file, which stays as the fallback if
            // the sharper copy does not decode.
            candidates.insert(candidates.begin(), {std::move(scaled), 2.0f});
        }
    }
    return candidates;
}

TextureCache::~TextureCache()
{
    dropDecodings();
}

void TextureCache::dropDecodings()
{
    // Each waits for its decoding to end and frees the pixels.
    _decoding.clear();
}

void TextureCache::decodeInBackground(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths) {
        // Loaded pictures and those already under way are left alone, so the same list can be
        // passed repeatedly.
        if (getTextureForKey(path) || _decoding.contains(path)) {
            continue;
        }
        const std::vector<Candidate> candidates = locate(path);
        // Passed over silently; addImage logs the missing picture if it is really asked for.
        if (candidates.empty()) {
            continue;
        }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        // The browser build has no threads (starting one ends the page): decoded when taken.
        constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
        // Named explicitly because the default policy would let the library postpone the work
        // until the result is taken.
        constexpr std::launch kDecodeLaunch = std::launch::async;
#endif
        // The candidate is copied into the task, which may outlive both this loop and the vector.
        _decoding.emplace(path, std::async(kDecodeLaunch, [candidate = candidates.front()] {
                              Decoded decoded{candidate, nullptr};
                              std::string whyNot;
                              decoded.pixels = Texture2D::decodePixels(
                                  FileUtils::getInstance().getDataFromFile(candidate.file), &whyNot);
                              // Comes after the decoding, as the last use of the decoder on this
                              // thread. The failure reason is dropped: addImage decodes the file
                              // again and reports it then.
                              Texture2D::releaseThreadState();
                              return decoded;
                          }));
    }
}

// Hands over a background result, or null when there is none that fits; addImage then carries on
// as if nothing had been prepared.
Texture2D* TextureCache::takeDecoded(const std::string& path)
{
    const auto it = _decoding.find(path);
    if (it == _decoding.end()) {
        return nullptr;
    }
    // Waits if the decoding is still running. A future gives its result only once, so the entry is
    // erased right after.
    Decoded decoded = it->second.get();
    _decoding.erase(it);
    // A content scale changed meanwhile asks for another file: the usual way finds it.
    const std::vector<Candidate> candidates = locate(path);
    if (!decoded.pixels || candidates.empty() || candidates.front().file != decoded.candidate.file) {
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithPixels(std::move(decoded.pixels));
    if (texture) {
        texture->setContentScale(decoded.candidate.scale);
        _sources[texture] = {path, decoded.candidate.file};
        _textures[path] = texture;
        _textures[decoded.candidate.file] = texture;
    }
    return texture;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (Texture2D* cached = getTextureForKey(path)) {
        return cached;
    }
    if (Texture2D* decoded = takeDecoded(path)) {
        return decoded;
    }
    FileUtils& files = FileUtils::getInstance();
    const std::vector<Candidate> candidates = locate(path);
    if (candidates.empty()) {
        logWarning("TextureCache: picture \"%s\" not found", path.c_str());
        return nullptr;
    }
    // A copy that does not decode (a damaged download in front of the built-in picture) gives way
    // to the next one found.
    std::string firstFailure;
    for (const Candidate& candidate : candidates) {
        Texture2D* texture = getTextureForKey(candidate.file);
        std::string whyNot;
        if (!texture) {
            texture = Texture2D::createWithData(files.getDataFromFile(candidate.file), &whyNot);
            if (texture) {
                texture->setContentScale(candidate.scale);
                _sources[texture] = {path, candidate.file};
            }
        }
        if (!texture) {
            if (firstFailure.empty()) {
                // The decoder's reasons end with a full stop; this line goes on after them.
                while (!whyNot.empty() && whyNot.back() == '.') {
                    whyNot.pop_back();
                }
                firstFailure = "\"" + candidate.file + "\": " + whyNot;
            }
            continue;
        }
        if (!firstFailure.empty()) {
            logError("TextureCache: cannot decode %s; using \"%s\" instead", firstFailure.c_str(),
                     candidate.file.c_str());
            assetfailures::report("picture \"" + path + "\"", candidates.front().file);
        }
        _textures[path] = texture;
        _textures[candidate.file] = texture;
        return texture;
    }
    logError("Texture2D: cannot decode %s", firstFailure.c_str());
    assetfailures::report("picture \"" + path + "\"", candidates.front().file);
    return nullptr;
}

void TextureCache::setContentScale(float scale)
{
    if (scale == _contentScale) {
        return;
    }
    _contentScale = scale;
    for (auto& [texture, source] : _sources) {
        for (const Candidate& candidate : locate(source.name)) {
            if (candidate.file == source.file) {
                break;
            }
            auto* picture = const_cast<Texture2D*>(texture);
            if (!picture->init(FileUtils::getInstance().getDataFromFile(candidate.file), source.name)) {
                continue;
            }
            picture->setContentScale(candidate.scale);
            _textures.erase(source.file);
            _textures[candidate.file] = picture;
            source.file = candidate.file;
            break;
        }
    }
    for (auto& [texture, stack] : _stacks) {
        auto* picture = const_cast<Texture2D*>(texture);
        if (Texture2D::PixelsPtr pixels = stackPixels(stack.under, stack.over);
            pixels && picture->init(std::move(pixels))) {
            picture->setContentScale(scale);
        }
    }
}

Texture2D::PixelsPtr TextureCache::stackPixels(const std::string& under, const std::string& over)
{
    const RefPtr<Texture2D> bottom = addImage(under);
    const RefPtr<Texture2D> top = addImage(over);
    // Only the stack is kept: whatever else shows one of the two still holds it.
    for (Texture2D* part : {bottom.get(), top.get()}) {
        if (part) {
            removeTexture(part);
        }
    }
    if (!bottom || !top || !bottom->hasPixelsInMemory() || !top->hasPixelsInMemory() ||
        bottom->getPixelsWide() != top->getPixelsWide() || bottom->getPixelsHigh() != top->getPixelsHigh() ||
        bottom->getContentScale() != top->getContentScale()) {
        return nullptr;
    }
    const int width = top->getPixelsWide();
    const int height = top->getPixelsHigh();
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!made) {
        return nullptr;
    }
    const SDL_Surface* a = bottom->getPixels()->surface;
    const SDL_Surface* b = top->getPixels()->surface;
    // Rounded as an 8-bit blend rounds: x * y / 255 to the nearest.
    const auto times = [](std::uint32_t x, std::uint32_t y) {
        const std::uint32_t product = x * y + 128;
        return (product + (product >> 8)) >> 8;
    };
    for (int y = 0; y < height; ++y) {
        const auto row = [y](const SDL_Surface* surface) {
            return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                          static_cast<std::size_t>(y) * surface->pitch);
        };
        const std::uint32_t* lower = row(a);
        const std::uint32_t* upper = row(b);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(made->pixels) +
                                                     static_cast<std::size_t>(y) * made->pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = upper[x] >> 24;
            std::uint32_t pixel = 0;
            for (const int shift : {0, 8, 16}) {
                const std::uint32_t channel =
                    times((upper[x] >> shift) & 0xFF, alpha) + times((lower[x] >> shift) & 0xFF, 255 - alpha);
                pixel |= std::min(channel, 255u) << shift;
            }
            pixel |= std::min(alpha + times(lower[x] >> 24, 255 - alpha), 255u) << 24;
            out[x] = pixel;
        }
    }
    return adoptSdlSurface(made);
}

std::string TextureCache::addStackedImage(const std::string& under, const std::string& over)
{
    const std::string key = under + "|" + over;
    if (getTextureForKey(key)) {
        return key;
    }
    const float scale = _contentScale;
    Texture2D::PixelsPtr pixels = stackPixels(under, over);
    Texture2D* made = pixels ? Texture2D::createWithPixels(std::move(pixels)) : nullptr;
    if (!made) {
        return "";
    }
    made->setContentScale(scale);
    _textures[key] = made;
    _stacks[made] = {under, over};
    return key;
}

// Makes no _sources entry, as there is no file to read again when the content scale changes.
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

// Removes the texture behind the key together with its other keys, not just this one.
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
    _sources.erase(texture);
    _stacks.erase(texture);
}

void TextureCache::removeAllTextures()
{
    _textures.clear();
    _sources.clear();
    _stacks.clear();
    dropDecodings();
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
    std::erase_if(_sources,
                  [&unused](const auto& entry) { return unused.contains(const_cast<Texture2D*>(entry.first)); });
    std::erase_if(_stacks,
                  [&unused](const auto& entry) { return unused.contains(const_cast<Texture2D*>(entry.first)); });
}

// Counts pictures rather than keys: one stored under its name and its file counts once.
std::size_t TextureCache::getTextureCount() const
{
    std::unordered_set<const Texture2D*> distinct;
    for (const auto& entry : _textures) {
        distinct.insert(entry.second.get());
    }
    return distinct.size();
}

}  // namespace engine
