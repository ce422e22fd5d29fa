/*
 * Opens fonts through TtfLibrary and keeps them by file and size, with one copy of a file's bytes
 * shared by all its sizes. getFont starts the library when needed, tries the wanted file and then
 * the fallback; open does the lookup for both and stores the result. A font reads from the stored
 * bytes while it is open, so fonts have to be closed before the bytes are freed.
 */
#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TtfLibrary.h"

namespace engine {

const char* const FontCache::DEFAULT_FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

FontCache& FontCache::getInstance()
{
    static FontCache cache;
    return cache;
}

FontCache::FontCache() : _fallback(DEFAULT_FALLBACK_FONT) {}

FontCache::~FontCache()
{
    clear();
}

void FontCache::setFallbackFontFile(const std::string& path)
{
    // Used from the next failed lookup on; fonts already open stay as they are.
    _fallback = path;
}

void FontCache::clear()
{
    // A font was opened only through the library.
    for (auto& [key, font] : _fonts) {
        // A null entry is a remembered failure, with nothing to close.
        if (font) {
            TtfLibrary::shared()->CloseFont(font);
        }
    }
    _fonts.clear();
    // The reported names are kept, so a file that was already logged stays quiet after a clear.
    _files.clear();
}

TTF_Font* FontCache::getFont(const std::string& file, int pointSize)
{
    const TtfLibrary* ttf = TtfLibrary::shared();
    if (!ttf || (ttf->WasInit() == 0 && ttf->Init() != 0)) {
        if (_reported.insert("").second) {
            log("Label: text rendering is unavailable: %s", ttf ? TTF_GetError() : "no SDL_ttf");
        }
        return nullptr;
    }
    if (TTF_Font* font = open(file, pointSize)) {
        return font;
    }
    if (_reported.insert(file).second) {
        logWarning("Label: font \"%s\" cannot be read; using DejaVu Sans", file.c_str());
    }
    TTF_Font* fallback = open(_fallback, pointSize);
    if (!fallback && _reported.insert(_fallback).second) {
        logWarning("Label: the fallback font \"%s\" cannot be read either; text is not drawn", _fallback.c_str());
    }
    return fallback;
}

TTF_Font* FontCache::open(const std::string& file, int pointSize)
{
    const auto key = std::make_pair(file, pointSize);
    if (const auto it = _fonts.find(key); it != _fonts.end()) {
        return it->second;
    }
    auto fileIt = _files.find(file);
    if (fileIt == _files.end()) {
        FileUtils& files = FileUtils::getInstance();
        const std::string fullPath = files.fullPathForFilename(file);
        // A file that is not found is stored as empty data, so asking for it in another size does
        // not search again.
        auto bytes = std::make_unique<Data>(fullPath.empty() ? Data() : files.getDataFromFile(fullPath));
        fileIt = _files.emplace(file, std::move(bytes)).first;
    }
    const Data& bytes = *fileIt->second;
    TTF_Font* font = nullptr;
    if (!bytes.isNull()) {
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize()));
        // The 1 gives the stream to SDL_ttf, which closes it; the bytes behind it still belong to
        // the cache.
        font = stream ? TtfLibrary::shared()->OpenFontRW(stream, 1, pointSize) : nullptr;
    }
    // Failures are remembered too, so a missing file is looked for once.
    _fonts[key] = font;
    return font;
}

}  // namespace engine
