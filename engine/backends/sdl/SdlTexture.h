#pragma once

#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/render/Texture2D.h"

namespace engine {

// A picture's pixels in an SDL surface (32-bit ARGB once a texture holds them), and the copies
// uploaded to each SDL renderer that drew it.
struct Texture2D::Pixels {
    explicit Pixels(SDL_Surface* owned) : surface(owned) {}
    ~Pixels();
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    SDL_Surface* surface;
    // A failed upload is kept as null, so it is reported once and not retried every frame.
    std::vector<std::pair<SDL_Renderer*, SDL_Texture*>> uploads;
};

// Takes ownership of `surface` (null stays null).
inline Texture2D::PixelsPtr adoptSdlSurface(SDL_Surface* surface)
{
    return Texture2D::PixelsPtr(surface ? new Texture2D::Pixels(surface) : nullptr);
}

// The texture's copy for `renderer`, uploaded on first use; null when the upload fails.
SDL_Texture* getSdlTexture(Texture2D& texture, SDL_Renderer* renderer);
// Drops every texture's copy for `renderer`; its owner calls this before destroying it.
void releaseSdlTextures(SDL_Renderer* renderer);

}  // namespace engine
