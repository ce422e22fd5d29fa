#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// True when a rectangle copy shows the quad exactly: upright on screen (y down) and with the
// texture upright on it.
bool copiesAsRectangle(const SDL_Vertex* q)
{
    const SDL_Vertex &bl = q[0], &br = q[1], &tl = q[2], &tr = q[3];
    return bl.position.x == tl.position.x && br.position.x == tr.position.x && bl.position.x < br.position.x &&
           tl.position.y == tr.position.y && bl.position.y == br.position.y && tl.position.y < bl.position.y &&
           bl.tex_coord.x == tl.tex_coord.x && br.tex_coord.x == tr.tex_coord.x && bl.tex_coord.x < br.tex_coord.x &&
           tl.tex_coord.y == tr.tex_coord.y && bl.tex_coord.y == br.tex_coord.y && tl.tex_coord.y < bl.tex_coord.y;
}

bool isAxisAligned(const SDL_Vertex* q)
{
    auto same = [](float a, float b) { return a == b; };
    const SDL_FPoint &p0 = q[0].position, &p1 = q[1].position, &p2 = q[2].position, &p3 = q[3].position;
    return (same(p0.x, p2.x) && same(p1.x, p3.x) && same(p0.y, p1.y) && same(p2.y, p3.y)) ||
           (same(p0.y, p2.y) && same(p1.y, p3.y) && same(p0.x, p1.x) && same(p2.x, p3.x));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target) : _target(target)
{
    SDL_RendererInfo info{};
    _softwareTarget = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _vertices.reserve(4096);
    _indices.reserve(6144);
}

Renderer::~Renderer() = default;

AffineTransform Renderer::makeViewTransform(const Size& frameSize, const Size& designSize, float scale)
{
    // pixel = frame centre + (p - design centre) · scale, with y turned downwards.
    return {scale,
            0.0f,
            0.0f,
            -scale,
            frameSize.width * 0.5f - designSize.width * 0.5f * scale,
            frameSize.height * 0.5f + designSize.height * 0.5f * scale};
}

void Renderer::beginFrame(const Color4B& clearColor)
{
    _vertices.clear();
    _indices.clear();
    _runTexture = nullptr;
    _runSdlTexture = nullptr;
    _clips.clear();
    _stats = {};
    SDL_RenderSetClipRect(_target, nullptr);
    SDL_SetRenderDrawColor(_target, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_target);
}

void Renderer::endFrame()
{
    flush();
}

void Renderer::beginRun(Texture2D* texture, SDL_BlendMode mode)
{
    if (texture == _runTexture && mode == _runMode) {
        return;
    }
    flush();
    _runTexture = texture;
    _runMode = mode;
    _runSdlTexture = texture ? texture->getSdlTexture(_target) : nullptr;
}

void Renderer::drawQuad(Texture2D* texture, SDL_BlendMode mode, const AffineTransform& m, const Rect& local,
                        const QuadUV& uv, const SDL_Color& color)
{
    const float x0 = local.origin.x;
    const float y0 = local.origin.y;
    const float x1 = x0 + local.size.width;
    const float y1 = y0 + local.size.height;
    const SDL_Vertex corners[4] = {
        {{m.a * x0 + m.c * y0 + m.tx, m.b * x0 + m.d * y0 + m.ty}, color, uv.bottomLeft},
        {{m.a * x1 + m.c * y0 + m.tx, m.b * x1 + m.d * y0 + m.ty}, color, uv.bottomRight},
        {{m.a * x0 + m.c * y1 + m.tx, m.b * x0 + m.d * y1 + m.ty}, color, uv.topLeft},
        {{m.a * x1 + m.c * y1 + m.tx, m.b * x1 + m.d * y1 + m.ty}, color, uv.topRight},
    };
    drawQuadVertices(texture, mode, corners);
}

void Renderer::drawSolidRect(const AffineTransform& nodeToWorld, const Rect& local, const Color4B& color)
{
    if (color.a == 0) {
        return;
    }
    drawQuad(nullptr, SDL_BLENDMODE_BLEND, _view.concat(nodeToWorld), local, QuadUV{}, {color.r, color.g, color.b, color.a});
}

void Renderer::drawQuadVertices(Texture2D* texture, SDL_BlendMode mode, const SDL_Vertex* corners)
{
    beginRun(texture, mode);
    if (texture && !_runSdlTexture) {
        return;
    }
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), corners, corners + 4);
    if (_softwareTarget && texture && isAxisAligned(corners) && !copiesAsRectangle(corners)) {
        // A shift far below a pixel keeps the quad off the rectangle path, so it is textured
        // as two triangles.
        _vertices[static_cast<std::size_t>(base)].position.x += 1.0f / 1024.0f;
    }
    const int quadIndices[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    _indices.insert(_indices.end(), quadIndices, quadIndices + 6);
    ++_stats.quads;
}

void Renderer::drawTriangles(Texture2D* texture, SDL_BlendMode mode, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount)
{
    if (vertexCount <= 0 || indexCount < 3) {
        return;
    }
    beginRun(texture, mode);
    if (texture && !_runSdlTexture) {
        return;
    }
    const int base = static_cast<int>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    const int usable = indexCount - indexCount % 3;
    for (int i = 0; i < usable; ++i) {
        _indices.push_back(base + std::clamp(indices[i], 0, vertexCount - 1));
    }
    _stats.triangles += usable / 3;
}

void Renderer::flush()
{
    if (_indices.empty()) {
        return;
    }
    if (_runSdlTexture) {
        SDL_SetTextureBlendMode(_runSdlTexture, _runMode);
    } else {
        SDL_SetRenderDrawBlendMode(_target, _runMode);
    }
    if (SDL_RenderGeometry(_target, _runSdlTexture, _vertices.data(), static_cast<int>(_vertices.size()),
                           _indices.data(), static_cast<int>(_indices.size())) != 0) {
        log("Renderer: drawing failed: %s", SDL_GetError());
    }
    ++_stats.drawCalls;
    _vertices.clear();
    _indices.clear();
}

void Renderer::pushClip(const Rect& pixels)
{
    flush();
    SDL_Rect rect{static_cast<int>(std::floor(pixels.getMinX())), static_cast<int>(std::floor(pixels.getMinY())), 0, 0};
    rect.w = std::max(0, static_cast<int>(std::ceil(pixels.getMaxX())) - rect.x);
    rect.h = std::max(0, static_cast<int>(std::ceil(pixels.getMaxY())) - rect.y);
    if (!_clips.empty()) {
        SDL_Rect both{};
        if (!SDL_IntersectRect(&rect, &_clips.back(), &both)) {
            both = {rect.x, rect.y, 0, 0};
        }
        rect = both;
    }
    _clips.push_back(rect);
    applyClip();
}

void Renderer::popClip()
{
    if (_clips.empty()) {
        return;
    }
    flush();
    _clips.pop_back();
    applyClip();
}

void Renderer::applyClip()
{
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_target, nullptr);
        return;
    }
    // An empty SDL clip rectangle means "no clipping", so an empty clip is kept as a 1-pixel
    // rectangle far outside the target.
    SDL_Rect rect = _clips.back();
    if (rect.w <= 0 || rect.h <= 0) {
        rect = {-4, -4, 1, 1};
    }
    SDL_RenderSetClipRect(_target, &rect);
}

}  // namespace engine
