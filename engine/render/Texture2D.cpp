#include "engine/render/Texture2D.h"

#include <algorithm>
#include <unordered_set>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Every live texture, so a renderer going away can drop its uploads from all of them.
std::unordered_set<Texture2D*>& liveTextures()
{
    static std::unordered_set<Texture2D*> textures;
    return textures;
}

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

Texture2D::Texture2D()
{
    liveTextures().insert(this);
}

Texture2D::~Texture2D()
{
    liveTextures().erase(this);
    destroyUploads();
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
}

Texture2D* Texture2D::createWithData(const Data& bytes, const std::string& name)
{
    return createWithInit<Texture2D>(bytes, name);
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface)
{
    return createWithInit<Texture2D>(surface);
}

Texture2D* Texture2D::createWithRGBA(int width, int height, const std::uint8_t* rgba)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("Texture2D: cannot make a %dx%d picture: %s", width, height, SDL_GetError());
        return nullptr;
    }
    for (int row = 0; row < height; ++row) {
        std::copy_n(rgba + static_cast<std::size_t>(row) * width * 4, static_cast<std::size_t>(width) * 4,
                    static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch);
    }
    return createWithSurface(surface);
}

bool Texture2D::init(const Data& bytes, const std::string& name)
{
    if (bytes.isNull()) {
        log("Texture2D: no picture data for \"%s\"", name.c_str());
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.getBytes(), static_cast<int>(bytes.getSize()));
    SDL_Surface* surface = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!surface) {
        log("Texture2D: cannot decode \"%s\": %s", name.c_str(), IMG_GetError());
        return false;
    }
    return init(surface);
}

bool Texture2D::init(SDL_Surface* surface)
{
    if (!surface) {
        return false;
    }
    surface = toTextureFormat(surface);
    if (!surface) {
        log("Texture2D: cannot convert a picture: %s", SDL_GetError());
        return false;
    }
    destroyUploads();
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
    _surface = surface;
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
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) {
        return {0, 0, 0, 0};
    }
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + static_cast<std::size_t>(y) * _surface->pitch;
    const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    Color4B c;
    SDL_GetRGBA(pixel, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

SDL_Texture* Texture2D::getSdlTexture(SDL_Renderer* renderer)
{
    for (const auto& [owner, texture] : _uploads) {
        if (owner == renderer) {
            return texture;
        }
    }
    if (!_surface) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, _surface);
    if (!texture) {
        log("Texture2D: cannot upload a %dx%d picture: %s", _width, _height, SDL_GetError());
    }
    // A failed upload is remembered too, so it is reported once and not retried every frame.
    _uploads.emplace_back(renderer, texture);
    return texture;
}

void Texture2D::releaseDeviceTextures(SDL_Renderer* renderer)
{
    for (Texture2D* texture : liveTextures()) {
        auto& uploads = texture->_uploads;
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

void Texture2D::destroyUploads()
{
    for (const auto& upload : _uploads) {
        if (upload.second) {
            SDL_DestroyTexture(upload.second);
        }
    }
    _uploads.clear();
}

}  // namespace engine
