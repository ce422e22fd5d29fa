#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backends/sdl/SdlRenderTarget.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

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
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SoftwareCanvas>(new SoftwareCanvas(surface, renderer));
}

SoftwareCanvas::SoftwareCanvas(SDL_Surface* surface, SDL_Renderer* renderer)
    : _surface(surface), _sdlRenderer(renderer), _renderer(makeSdlRenderer(renderer))
{}

SoftwareCanvas::~SoftwareCanvas()
{
    _renderer.reset();
    Texture2D::releaseDeviceTextures(_sdlRenderer);
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_FreeSurface(_surface);
}

int SoftwareCanvas::getWidth() const
{
    return _surface->w;
}

int SoftwareCanvas::getHeight() const
{
    return _surface->h;
}

Color4B SoftwareCanvas::readPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) {
        return {0, 0, 0, 0};
    }
    const auto* row =
        static_cast<const std::uint8_t*>(_surface->pixels) + static_cast<std::size_t>(y) * _surface->pitch;
    Color4B c;
    SDL_GetRGBA(reinterpret_cast<const std::uint32_t*>(row)[x], _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool SoftwareCanvas::savePng(const std::string& path) const
{
    if (IMG_SavePNG(_surface, path.c_str()) != 0) {
        logError("SoftwareCanvas: cannot write \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
