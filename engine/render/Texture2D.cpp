#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/SdlTexture.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// Every live texture, so a renderer going away can drop its uploads from all of them.
std::unordered_set<Texture2D*>& liveTextures()
{
    // Built on first use, so it exists however early in the program the first texture is made.
    static std::unordered_set<Texture2D*> textures;
    return textures;
}

std::uint64_t nextRevision()
{
    // A picture may be made on a thread of its own.
    static std::atomic<std::uint64_t> revision{0};
    return ++revision;
}

// Reads up to four bytes, most significant first: the bytes 01 02 give 1 * 256 + 2 = 258.
std::uint32_t bigEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

std::uint32_t littleEndian(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    // Starts from the last byte, which is the most significant one here: the bytes 01 02 give 2 *
    // 256 + 1 = 513.
    for (int i = count - 1; i >= 0; --i) {
        value = value << 8 | bytes[i];
    }
    return value;
}

// The size a JPEG declares in its first frame header, walking the markers before it.
bool jpegDimensions(const std::uint8_t* bytes, std::size_t size, std::uint32_t* width, std::uint32_t* height)
{
    // Steps over the two-byte start marker, which declaredDimensions has already checked.
    std::size_t at = 2;
    while (at + 4 <= size) {
        // Each segment starts with 0xFF; anything else means the walk is out of step. The size
        // then counts as unknown, and decodePicture relies on its check after decoding.
        if (bytes[at] != 0xFF) {
            return false;
        }
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        const std::size_t length = bigEndian(bytes + at + 2, 2);
        // The markers C0 to CF open a frame header, except C4 (Huffman tables), C8 (reserved) and
        // CC (arithmetic coding conditions), which carry no picture size.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Marker (2 bytes), length (2), sample precision (1), height (2) and width (2) make
            // nine bytes, with the height at offset 5 and the width at 7.
            if (at + 9 > size) {
                return false;
            }
            *height = bigEndian(bytes + at + 5, 2);
            *width = bigEndian(bytes + at + 7, 2);
            return true;
        }
        // The length counts its own two bytes but not the marker, so a value below 2 is invalid,
        // and a length of 16 moves the walk on by 18.
        if (length < 2) {
            return false;
        }
        at += 2 + length;
    }
    return false;
}

// The size the picture's header declares, for the formats whose header is simple to read;
// false for the rest.
bool declaredDimensions(const Data& data, std::uint32_t* width, std::uint32_t* height)
{
    const std::uint8_t* bytes = data.getBytes();
    const std::size_t size = data.getSize();
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // After the 8-byte signature come the first chunk's length and type, 4 bytes each, so the
    // width starts at byte 16 and the height at 20; 24 bytes are enough for both.
    if (size >= 24 && std::equal(kPng, kPng + 8, bytes)) {
        *width = bigEndian(bytes + 16, 4);
        *height = bigEndian(bytes + 20, 4);
        return true;
    }
    if (size >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        return jpegDimensions(bytes, size, width, height);
    }
    // A GIF stores its canvas size as two 16-bit little-endian numbers right after the six
    // signature letters.
    if (size >= 10 && (std::equal(bytes, bytes + 6, "GIF87a") || std::equal(bytes, bytes + 6, "GIF89a"))) {
        *width = littleEndian(bytes + 6, 2);
        *height = littleEndian(bytes + 8, 2);
        return true;
    }
    if (size >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
        // A negative BMP height means that the rows run from the top down, and its magnitude is
        // the real height. Subtracting as unsigned turns -2 into 2 and also holds for the lowest
        // 32-bit value, which has no positive signed counterpart.
        const auto signedHeight = static_cast<std::int32_t>(littleEndian(bytes + 22, 4));
        *width = littleEndian(bytes + 18, 4);
        *height =
            signedHeight < 0 ? 0u - static_cast<std::uint32_t>(signedHeight) : static_cast<std::uint32_t>(signedHeight);
        return true;
    }
    return false;
}

// The limit itself is allowed: 4096x4096 passes and 4097x1 does not.
bool withinLimit(std::uint32_t width, std::uint32_t height)
{
    return width <= static_cast<std::uint32_t>(Texture2D::kMaxSide) &&
           height <= static_cast<std::uint32_t>(Texture2D::kMaxSide);
}

std::string tooLarge(std::uint32_t width, std::uint32_t height)
{
    return "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", above the limit of " +
           std::to_string(Texture2D::kMaxSide) + "x" + std::to_string(Texture2D::kMaxSide);
}

// The decoded picture, or null with the reason.
SDL_Surface* decodePicture(const Data& bytes, std::string* whyNot)
{
    if (bytes.isNull()) {
        *whyNot = "no picture data";
        return nullptr;
    }
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // A header that cannot be read here does not refuse the picture; it only leaves the decision
    // to the check after decoding.
    if (declaredDimensions(bytes, &width, &height) && !withinLimit(width, height)) {
        *whyNot = tooLarge(width, height);
        return nullptr;
    }
    // The stream reads the caller's bytes in place, so they must outlive the decoding. The 1
    // passed to IMG_Load_RW makes it close the stream, on failure as well.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        *whyNot = IMG_GetError();
        return nullptr;
    }
    // Formats without a header read above are held to the limit after decoding.
    if (!withinLimit(static_cast<std::uint32_t>(surface->w), static_cast<std::uint32_t>(surface->h))) {
        *whyNot = tooLarge(static_cast<std::uint32_t>(surface->w), static_cast<std::uint32_t>(surface->h));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// Takes over the surface it is given: it returns either that surface or a converted one, and frees
// the original even when the conversion fails and null comes back. Callers must not touch the old
// pointer afterwards.
SDL_Surface* toTextureFormat(SDL_Surface* surface)
{
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return converted;
}

}  // namespace

Texture2D::Pixels::~Pixels()
{
    for (const auto& upload : uploads) {
        // A null upload records a renderer that could not get this picture, so there is nothing to
        // destroy.
        if (upload.second) {
            SDL_DestroyTexture(upload.second);
        }
    }
    // The surface is null when getSdlTexture has let the pixels go; SDL_FreeSurface accepts that.
    SDL_FreeSurface(surface);
}

// Defined here because the public header only declares Pixels, and deleting it needs the complete
// type.
void Texture2D::PixelsDeleter::operator()(Pixels* pixels) const
{
    delete pixels;
}

Texture2D::Texture2D()
{
    // Registering in the constructor covers every way of creating a texture, including one whose
    // init fails later.
    liveTextures().insert(this);
}

Texture2D::~Texture2D()
{
    liveTextures().erase(this);
}

Texture2D* Texture2D::createWithData(const Data& bytes, const std::string& name)
{
    return createWithInit<Texture2D>(bytes, name);
}

Texture2D* Texture2D::createWithData(const Data& bytes, std::string* whyNot)
{
    return createWithInit<Texture2D>(bytes, whyNot);
}

bool Texture2D::isDecodable(const Data& bytes, std::string* whyNot)
{
    int width = 0;
    int height = 0;
    return isDecodable(bytes, &width, &height, whyNot);
}

bool Texture2D::isDecodable(const Data& bytes, int* width, int* height, std::string* whyNot)
{
    SDL_Surface* surface = decodePicture(bytes, whyNot);
    if (surface) {
        *width = surface->w;
        *height = surface->h;
    }
    SDL_FreeSurface(surface);
    return surface != nullptr;
}

void Texture2D::releaseThreadState()
{
    // SDL clears its per-thread storage itself only for threads it started; others, such as those
    // behind std::async, have to ask for it.
    SDL_TLSCleanup();
}

Texture2D::PixelsPtr Texture2D::decodePixels(const Data& bytes, std::string* whyNot)
{
    SDL_Surface* surface = decodePicture(bytes, whyNot);
    if (!surface) {
        return nullptr;
    }
    // Converting here keeps that work on the decoding thread: the init that later receives these
    // pixels finds the format already right and converts nothing.
    SDL_Surface* converted = toTextureFormat(surface);
    if (!converted) {
        *whyNot = SDL_GetError();
    }
    return adoptSdlSurface(converted);
}

Texture2D* Texture2D::createWithPixels(PixelsPtr pixels)
{
    return createWithInit<Texture2D>(std::move(pixels));
}

// `rgba` must hold width * height * 4 bytes without padding between rows. SDL_PIXELFORMAT_RGBA32
// names the byte order in memory, so the bytes can be copied unchanged on any platform; init then
// converts the surface to the texture format.
Texture2D* Texture2D::createWithRGBA(int width, int height, const std::uint8_t* rgba)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logError("Texture2D: cannot make a %dx%d picture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    // Copied row by row, because the surface's pitch may be larger than width * 4.
    for (int row = 0; row < height; ++row) {
        std::copy_n(rgba + static_cast<std::size_t>(row) * width * 4, static_cast<std::size_t>(width) * 4,
                    static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch);
    }
    return createWithPixels(adoptSdlSurface(surface));
}

bool Texture2D::init(const Data& bytes, const std::string& name)
{
    std::string whyNot;
    if (!init(bytes, &whyNot)) {
        logError("Texture2D: cannot decode \"%s\": %s", name.c_str(), whyNot.c_str());
        return false;
    }
    return true;
}

bool Texture2D::init(const Data& bytes, std::string* whyNot)
{
    SDL_Surface* surface = decodePicture(bytes, whyNot);
    if (!surface) {
        return false;
    }
    return init(adoptSdlSurface(surface));
}

bool Texture2D::init(PixelsPtr pixels)
{
    if (!pixels) {
        return false;
    }
    SDL_Surface* surface = toTextureFormat(pixels->surface);
    // The old surface is freed by the conversion either way.
    pixels->surface = surface;
    if (!surface) {
        logError("Texture2D: cannot convert a picture: %s", SDL_GetError());
        return false;
    }
    _regions.clear();
    _alphaKinds = AlphaKinds();
    _pixels = std::move(pixels);
    _revision = nextRevision();
    _width = surface->w;
    _height = surface->h;
    _opaque = true;
    for (int y = 0; y < _height && _opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 static_cast<std::size_t>(y) * surface->pitch);
        _opaque = std::all_of(row, row + _width, [](std::uint32_t argb) { return (argb >> 24) == 0xFF; });
    }
    return true;
}

Color4B Texture2D::getPixel(int x, int y) const
{
    if (!_pixels || !_pixels->surface || x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    const SDL_Surface* surface = _pixels->surface;
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    // The pitch counts bytes, so the row is found through a byte pointer and only then indexed in
    // 4-byte pixels.
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    Color4B c;
    SDL_GetRGBA(pixel, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

Texture2D* Texture2D::getDoubled()
{
    if (_doubled || !_pixels || !_pixels->surface || _width <= 0 || _height <= 0 ||
        std::max(_width, _height) * 2 > kMaxSide) {
        return _doubled.get();
    }
    const SDL_Surface* surface = _pixels->surface;
    const auto texel = [&](int x, int y) {
        x = std::clamp(x, 0, _width - 1);
        y = std::clamp(y, 0, _height - 1);
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                      static_cast<std::size_t>(y) * surface->pitch)[x];
    };
    const int width = _width * 2;
    const int height = _height * 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // Pixel 2k's centre falls a quarter texel before texel k's, 2k + 1's a quarter after: the
    // nearer texel weighs three quarters, the other one quarter, along each axis.
    for (int y = 0; y < height; ++y) {
        const int nearY = y / 2;
        const int farY = y % 2 == 0 ? nearY - 1 : nearY + 1;
        for (int x = 0; x < width; ++x) {
            const int nearX = x / 2;
            const int farX = x % 2 == 0 ? nearX - 1 : nearX + 1;
            const std::uint32_t a = texel(nearX, nearY);
            const std::uint32_t b = texel(farX, nearY);
            const std::uint32_t c = texel(nearX, farY);
            const std::uint32_t d = texel(farX, farY);
            std::uint8_t* out =
                &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                      4];
            // ARGB in, R, G, B, A out.
            for (const auto& [shift, index] : {std::pair{16, 0}, std::pair{8, 1}, std::pair{0, 2}, std::pair{24, 3}}) {
                // A copy: the browser build's compiler cannot capture a structured binding.
                const auto channel = [bits = shift](std::uint32_t argb) { return (argb >> bits) & 0xFFu; };
                out[index] =
                    static_cast<std::uint8_t>((9 * channel(a) + 3 * channel(b) + 3 * channel(c) + channel(d) + 8) / 16);
            }
        }
    }
    _doubled = Texture2D::createWithRGBA(width, height, rgba.data());
    if (_doubled) {
        _doubled->setContentScale(_contentScale * 2.0f);
        // Drawn whole by the one renderer that filters; its pixels are not read again.
        _doubled->releasePixelsOnceUploaded();
    }
    return _doubled.get();
}

namespace {
bool releasingAll = false;
}  // namespace

void Texture2D::setReleasingAllPixelsOnceUploaded(bool releasing)
{
    releasingAll = releasing;
}

bool Texture2D::releasingAllPixelsOnceUploaded()
{
    return releasingAll;
}

bool Texture2D::hasPixelsInMemory() const
{
    return _pixels && _pixels->surface;
}

void Texture2D::dropPixelsOnceUploaded()
{
    if (!hasPixelsInMemory()) {
        return;
    }
    SDL_Surface* surface = _pixels->surface;
    if (!_opaque) {
        _alphaKinds =
            AlphaKinds(static_cast<const std::uint32_t*>(surface->pixels), surface->pitch / 4, _width, _height);
    }
    SDL_FreeSurface(surface);
    _pixels->surface = nullptr;
}

const std::vector<AlphaRegion>& Texture2D::getAlphaRegions(const TexelRect& area)
{
    for (const auto& [known, regions] : _regions) {
        if (known == area) {
            return regions;
        }
    }
    std::vector<AlphaRegion> regions;
    if (_pixels && _pixels->surface) {
        const SDL_Surface* surface = _pixels->surface;
        regions = findAlphaRegions(static_cast<const std::uint32_t*>(surface->pixels), surface->pitch / 4, _width,
                                   _height, area, kRegionCell);
    } else if (_pixels && !_alphaKinds.isEmpty()) {
        regions = findAlphaRegions(_alphaKinds, _width, _height, area, kRegionCell);
    } else if (_pixels && area.width > 0 && area.height > 0) {
        // Released pixels: opaque everywhere, or (what was kept of them unknown) showing anywhere.
        regions.push_back({area, _opaque});
    }
    _regions.emplace_back(area, std::move(regions));
    return _regions.back().second;
}

SDL_Texture* getSdlTexture(Texture2D& texture, SDL_Renderer* renderer)
{
    Texture2D::Pixels* pixels = texture.getPixels();
    if (!pixels) {
        return nullptr;
    }
    for (const auto& [owner, upload] : pixels->uploads) {
        if (owner == renderer) {
            return upload;
        }
    }
    if (!pixels->surface) {
        logError("Texture2D: a %dx%d picture let its pixels go once uploaded; another renderer cannot draw it",
                 texture.getPixelsWide(), texture.getPixelsHigh());
        pixels->uploads.emplace_back(renderer, nullptr);
        return nullptr;
    }
    SDL_Texture* upload = SDL_CreateTextureFromSurface(renderer, pixels->surface);
    if (!upload) {
        logError("Texture2D: cannot upload a %dx%d picture: %s", texture.getPixelsWide(), texture.getPixelsHigh(),
                 SDL_GetError());
    } else if (texture.releasesPixelsOnceUploaded()) {
        // The renderer holds its own copy.
        texture.dropPixelsOnceUploaded();
    }
    pixels->uploads.emplace_back(renderer, upload);
    return upload;
}

// Drops one renderer's uploads, failed ones included, from every live texture. Pictures whose
// pixels are still in memory are simply uploaded again when next drawn.
void releaseSdlTextures(SDL_Renderer* renderer)
{
    for (Texture2D* texture : liveTextures()) {
        Texture2D::Pixels* pixels = texture->getPixels();
        if (!pixels) {
            continue;
        }
        auto& uploads = pixels->uploads;
        for (auto it = uploads.begin(); it != uploads.end();) {
            if (it->first == renderer) {
                if (it->second) {
                    SDL_DestroyTexture(it->second);
                }
                it = uploads.erase(it);
            } else {
                ++it;
            }
        }
    }
}

}  // namespace engine
