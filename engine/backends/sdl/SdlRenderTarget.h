#pragma once

#include <memory>

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace engine {

// The SDL renderer a Renderer draws into. Not owned: its owner calls releaseSdlTextures
// (SdlTexture.h) and destroys it after the Renderer.
struct Renderer::Target {
    SDL_Renderer* sdl = nullptr;
};

inline std::unique_ptr<Renderer> makeSdlRenderer(SDL_Renderer* sdl)
{
    return std::make_unique<Renderer>(std::make_unique<Renderer::Target>(Renderer::Target{sdl}));
}

}  // namespace engine
