/*
 * Pairs an SDL surface in memory with a software renderer that draws into it, and wraps the latter
 * for the engine. Drawing goes through the wrapper, while the size, pixel and PNG methods go
 * straight to the surface.
 */
#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/SdlRenderTarget.h"
#include "engine/backends/sdl/SdlTexture.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct SoftwareCanvas::Surface {
    SDL_Surface* sdl;
    SDL_Renderer* renderer;
};

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::create(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        logError("SoftwareCanvas: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        log("SoftwareCanvas: no software renderer: %s", SDL_GetError());
        // The SDL renderer does not own its target surface, so this path has to free it by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SoftwareCanvas>(new SoftwareCanvas(std::make_unique<Surface>(Surface{surface, renderer})));
}

// The parameter is empty after the move, so the second initializer reads the member; this needs
// _surface declared before _renderer.
SoftwareCanvas::SoftwareCanvas(std::unique_ptr<Surface> surface)
    : _surface(std::move(surface)), _renderer(makeSdlRenderer(_surface->renderer))
{}

SoftwareCanvas::~SoftwareCanvas()
{
    // Users go before what they use: the wrapper, the textures made for the SDL renderer, that
    // renderer, and last the surface it draws into.
    _renderer.reset();
    releaseSdlTextures(_surface->renderer);
    SDL_DestroyRenderer(_surface->renderer);
    SDL_FreeSurface(_surface->sdl);
}

int SoftwareCanvas::getWidth() const
{
    return _surface->sdl->w;
}

int SoftwareCanvas::getHeight() const
{
    return _surface->sdl->h;
}

Color4B SoftwareCanvas::readPixel(int x, int y) const
{
    const SDL_Surface* surface = _surface->sdl;
    if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) {
        return {0, 0, 0, 0};
    }
    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // to 32-bit pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    Color4B c;
    SDL_GetRGBA(reinterpret_cast<const std::uint32_t*>(row)[x], surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool SoftwareCanvas::savePng(const std::string& path) const
{
    if (IMG_SavePNG(_surface->sdl, path.c_str()) != 0) {
        logError("SoftwareCanvas: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
