#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/base/Data.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// TrueType fonts by file and size, read through FileUtils (so encrypted fonts open). A font
// file that is missing or broken is replaced by the fallback font, DejaVu Sans unless set
// otherwise, with one log line per file name.
class FontCache {
public:
    static FontCache& getInstance();
    ~FontCache();

    // Null, with one log line, when neither the font nor the fallback opens.
    TTF_Font* getFont(const std::string& file, int pointSize);

    static const char* const DEFAULT_FALLBACK_FONT;
    void setFallbackFontFile(const std::string& path);
    const std::string& getFallbackFontFile() const { return _fallback; }
    // Closes every font (they open again on next use).
    void clear();

private:
    FontCache();
    TTF_Font* open(const std::string& file, int pointSize);

    std::string _fallback;
    // Bytes of every file a font was opened from: SDL_ttf reads them for the font's lifetime.
    std::unordered_map<std::string, std::unique_ptr<Data>> _files;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::unordered_set<std::string> _reported;
};

}  // namespace engine
