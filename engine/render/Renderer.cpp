#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/backends/sdl/SdlRenderTarget.h"
#include "engine/backends/sdl/SdlTexture.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Vertices go to SDL as they are queued, read through strides, so they are never converted.
static_assert(sizeof(Color4B) == sizeof(SDL_Color) && offsetof(Color4B, a) == offsetof(SDL_Color, a));
static_assert(sizeof(Vec2) == 2 * sizeof(float) && offsetof(Vec2, y) == sizeof(float));

SDL_BlendMode toSdl(BlendMode mode)
{
    switch (mode) {
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Modulate:
            return SDL_BLENDMODE_MOD;
        case BlendMode::Blend:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

// Quads at least this large are split on a grid of this many pixels around what covers them.
constexpr int kTile = 32;

void makeCorners(const AffineTransform& m, const Rect& local, const QuadUV& uv, const Color4B& color, Vertex* corners)
{
    const float x0 = local.getMinX();
    const float y0 = local.getMinY();
    const float x1 = local.getMaxX();
    const float y1 = local.getMaxY();
    corners[0] = {{m.a * x0 + m.c * y0 + m.tx, m.b * x0 + m.d * y0 + m.ty}, color, uv.bottomLeft};
    corners[1] = {{m.a * x1 + m.c * y0 + m.tx, m.b * x1 + m.d * y0 + m.ty}, color, uv.bottomRight};
    corners[2] = {{m.a * x0 + m.c * y1 + m.tx, m.b * x0 + m.d * y1 + m.ty}, color, uv.topLeft};
    corners[3] = {{m.a * x1 + m.c * y1 + m.tx, m.b * x1 + m.d * y1 + m.ty}, color, uv.topRight};
}

// True when a rectangle copy shows the quad exactly: upright on screen (y down) and with the
// texture upright on it.
bool copiesAsRectangle(const Vertex* q)
{
    const Vertex &bl = q[0], &br = q[1], &tl = q[2], &tr = q[3];
    return bl.position.x == tl.position.x && br.position.x == tr.position.x && bl.position.x < br.position.x &&
           tl.position.y == tr.position.y && bl.position.y == br.position.y && tl.position.y < bl.position.y &&
           bl.texCoord.x == tl.texCoord.x && br.texCoord.x == tr.texCoord.x && bl.texCoord.x < br.texCoord.x &&
           tl.texCoord.y == tr.texCoord.y && bl.texCoord.y == br.texCoord.y && tl.texCoord.y < bl.texCoord.y;
}

bool isAxisAligned(const Vertex* q)
{
    auto same = [](float a, float b) { return a == b; };
    const Vec2 &p0 = q[0].position, &p1 = q[1].position, &p2 = q[2].position, &p3 = q[3].position;
    return (same(p0.x, p2.x) && same(p1.x, p3.x) && same(p0.y, p1.y) && same(p2.y, p3.y)) ||
           (same(p0.y, p2.y) && same(p1.y, p3.y) && same(p0.x, p1.x) && same(p2.x, p3.x));
}

// Corners 0-1 along x and 0-2 along y, as appendPiece cuts them.
bool isUpright(const Vertex* q)
{
    return q[0].position.x == q[2].position.x && q[1].position.x == q[3].position.x &&
           q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
           q[0].position.x != q[1].position.x && q[0].position.y != q[2].position.y;
}

// True when the quad shows its texels one to a pixel, on whole pixels (mirrored or not): each
// pixel's centre then falls on a texel's centre, where the nearest texel is the filtered colour.
bool showsOneTexelAPixel(const Vertex* q, float textureWidth, float textureHeight)
{
    constexpr float kSnap = 1.0f / 256.0f;
    const auto whole = [](float value) { return std::fabs(value - std::round(value)) < kSnap; };
    const auto sameLength = [](float a, float b) { return std::fabs(std::fabs(a) - std::fabs(b)) < kSnap; };
    if (!isUpright(q) || q[0].texCoord.y != q[1].texCoord.y || q[2].texCoord.y != q[3].texCoord.y ||
        q[0].texCoord.x != q[2].texCoord.x || q[1].texCoord.x != q[3].texCoord.x) {
        return false;
    }
    return sameLength(q[1].position.x - q[0].position.x, (q[1].texCoord.x - q[0].texCoord.x) * textureWidth) &&
           sameLength(q[2].position.y - q[0].position.y, (q[2].texCoord.y - q[0].texCoord.y) * textureHeight) &&
           whole(q[0].position.x) && whole(q[0].position.y) && whole(q[0].texCoord.x * textureWidth) &&
           whole(q[0].texCoord.y * textureHeight);
}

bool reachesOutside(const Vertex* q, int width, int height)
{
    for (int i = 0; i < 4; ++i) {
        const Vec2& p = q[i].position;
        if (p.x < 0.0f || p.y < 0.0f || p.x > static_cast<float>(width) || p.y > static_cast<float>(height)) {
            return true;
        }
    }
    return false;
}

PixelBox clipToTarget(const Vertex* q, int width, int height)
{
    PixelBox box{std::min(q[0].position.x, q[1].position.x), std::min(q[0].position.y, q[2].position.y),
                 std::max(q[0].position.x, q[1].position.x), std::max(q[0].position.y, q[2].position.y)};
    box.x0 = std::max(box.x0, 0.0f);
    box.y0 = std::max(box.y0, 0.0f);
    box.x1 = std::min(box.x1, static_cast<float>(width));
    box.y1 = std::min(box.y1, static_cast<float>(height));
    return box;
}

}  // namespace

Renderer::Renderer(std::unique_ptr<Target> target) : _target(std::move(target))
{
    SDL_RendererInfo info{};
    _softwareTarget = SDL_GetRendererInfo(_target->sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL samples new textures as this hint says; unset, it samples the nearest texel.
    const char* quality = SDL_GetHint(SDL_HINT_RENDER_SCALE_QUALITY);
    _filtering = quality && std::string_view(quality) != "0" && std::string_view(quality) != "nearest";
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
    _items.clear();
    _clipRects.clear();
    _clipStack.clear();
    _stats = {};
    _wholeFrameQueued = _countingFragments || (clearColor.r == 0 && clearColor.g == 0 && clearColor.b == 0);
    _clearColor = _countingFragments ? Color4B{0, 0, 0, 255} : clearColor;
    _clearPending = true;
    _sentBeforeEnd = false;
}

void Renderer::clearIfPending()
{
    if (!_clearPending) {
        return;
    }
    _clearPending = false;
    SDL_RenderSetClipRect(_target->sdl, nullptr);
    _appliedClip = -1;
    SDL_SetRenderDrawColor(_target->sdl, _clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    SDL_RenderClear(_target->sdl);
}

bool Renderer::endFrame()
{
    if (_skippingUnchangedFrames && !_sentBeforeEnd) {
        recordFrame(_thisFrame);
        if (_lastFrameValid && _thisFrame == _lastFrame) {
            discardQueued();
            return false;
        }
        _thisFrame.swap(_lastFrame);
        _lastFrameValid = true;
    } else {
        // A frame sent in part, or with nothing compared, leaves no record to compare the next with.
        _lastFrameValid = false;
    }
    clearIfPending();
    flush();
    return true;
}

void Renderer::setSkippingUnchangedFrames(bool skipping)
{
    _skippingUnchangedFrames = skipping;
    _lastFrameValid = false;
}

// Everything that decides the frame's pixels, before the cuts change any of it.
void Renderer::recordFrame(FrameRecord& record) const
{
    static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color4B), "vertices are recorded as their bytes");
    record.clear();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_target->sdl, &width, &height);
    record.add(width);
    record.add(height);
    record.add(_clearColor);
    record.add(_cuttingHiddenPixels);
    record.add(_countingFragments);
    for (const Item& item : _items) {
        record.add(item.texture);
        record.add(item.texture ? item.texture->getRevision() : std::uint64_t{0});
        record.add(item.mode);
        const ClipRect clip =
            item.clip >= 0 ? _clipRects[static_cast<std::size_t>(item.clip)] : ClipRect{-1, -1, -1, -1};
        record.add(clip.x);
        record.add(clip.y);
        record.add(clip.w);
        record.add(clip.h);
        record.add(item.vertexCount);
        record.add(item.indexCount);
        record.add(item.quad);
        record.add(item.opaque);
    }
    record.addAll(_vertices);
    record.addAll(_indices);
}

void Renderer::discardQueued()
{
    _items.clear();
    _vertices.clear();
    _indices.clear();
    _clearPending = false;
    _wholeFrameQueued = false;
}

void Renderer::drawQuad(Texture2D* texture, BlendMode mode, const AffineTransform& m, const Rect& local,
                        const QuadUV& uv, const Color4B& color)
{
    Vertex corners[4];
    makeCorners(m, local, uv, color, corners);
    addQuad(texture, mode, corners, false);
}

void Renderer::drawOpaqueQuad(Texture2D* texture, const AffineTransform& m, const Rect& local, const QuadUV& uv,
                              const Color4B& color)
{
    Vertex corners[4];
    makeCorners(m, local, uv, color, corners);
    addQuad(texture, BlendMode::None, corners, color.a == 255);
}

void Renderer::drawSolidRect(const AffineTransform& nodeToWorld, const Rect& local, const Color4B& color)
{
    if (color.a == 0) {
        return;
    }
    // A colour at full alpha replaces what is under it, blended or not.
    Vertex corners[4];
    makeCorners(_view.concat(nodeToWorld), local, QuadUV{}, {color.r, color.g, color.b, color.a}, corners);
    const bool opaque = color.a == 255;
    addQuad(nullptr, opaque ? BlendMode::None : BlendMode::Blend, corners, opaque);
}

void Renderer::drawQuadVertices(Texture2D* texture, BlendMode mode, const Vertex* corners)
{
    addQuad(texture, mode, corners, false);
}

void Renderer::drawOpaqueQuadVertices(Texture2D* texture, const Vertex* corners)
{
    addQuad(texture, BlendMode::None, corners, corners[0].color.a == 255);
}

Renderer::Item* Renderer::queue(Texture2D* texture, BlendMode mode, const Vertex* vertices, int vertexCount)
{
    if (texture && !getSdlTexture(*texture, _target->sdl)) {
        return nullptr;
    }
    Item& item = _items.emplace_back();
    item.texture = texture;
    item.mode = mode;
    item.clip = _clipStack.empty() ? -1 : _clipStack.back();
    item.firstVertex = static_cast<int>(_vertices.size());
    item.vertexCount = vertexCount;
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    return &item;
}

void Renderer::addQuad(Texture2D* texture, BlendMode mode, const Vertex* corners, bool opaque)
{
    if (Item* item = queue(texture, mode, corners, 4)) {
        item->quad = true;
        item->opaque = opaque;
        ++_stats.quads;
    }
}

void Renderer::drawTriangles(Texture2D* texture, BlendMode mode, const Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount)
{
    if (vertexCount <= 0 || indexCount < 3) {
        return;
    }
    Item* item = queue(texture, mode, vertices, vertexCount);
    if (!item) {
        return;
    }
    item->firstIndex = static_cast<int>(_indices.size());
    const int usable = indexCount - indexCount % 3;
    for (int i = 0; i < usable; ++i) {
        _indices.push_back(std::clamp(indices[i], 0, vertexCount - 1));
    }
    item->indexCount = usable;
    _stats.triangles += usable / 3;
}

bool Renderer::clipBox(int clip, PixelBox& box) const
{
    if (clip >= 0) {
        const ClipRect& r = _clipRects[static_cast<std::size_t>(clip)];
        box.x0 = std::max(box.x0, static_cast<float>(r.x));
        box.y0 = std::max(box.y0, static_cast<float>(r.y));
        box.x1 = std::min(box.x1, static_cast<float>(r.x + r.w));
        box.y1 = std::min(box.y1, static_cast<float>(r.y + r.h));
    }
    return box.x0 < box.x1 && box.y0 < box.y1;
}

// Whether an upright quad fills every pixel of the target that its clip lets through: a turned
// one can reach past every edge and still leave corners out.
bool Renderer::coversWholeTarget(const Item& item, int width, int height) const
{
    const Vertex* v = &_vertices[static_cast<std::size_t>(item.firstVertex)];
    if (!item.quad || !isUpright(v)) {
        return false;
    }
    PixelBox box = clipToTarget(v, width, height);
    return clipBox(item.clip, box) && box.x0 <= 0.0f && box.y0 <= 0.0f && box.x1 >= static_cast<float>(width) &&
           box.y1 >= static_cast<float>(height);
}

// A translucent black quad over the whole target only darkens what lies under it by its alpha,
// and every blend mode but Modulate is linear in the source colour: darkening the colours of the
// geometry under it gives the same picture without filling every pixel once more.
void Renderer::foldFullScreenShades()
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_target->sdl, &width, &height);
    const auto isShade = [&](const Item& item) {
        if (!item.quad || item.texture || item.mode != BlendMode::Blend) {
            return false;
        }
        const Vertex* v = &_vertices[static_cast<std::size_t>(item.firstVertex)];
        for (int i = 0; i < 4; ++i) {
            const Color4B& c = v[i].color;
            if (c.r != 0 || c.g != 0 || c.b != 0 || c.a != v[0].color.a) {
                return false;
            }
        }
        // What it darkens is what it reaches inside its clip: that must be the whole target.
        return coversWholeTarget(item, width, height);
    };
    for (std::size_t shadeIndex = 0; shadeIndex < _items.size(); ++shadeIndex) {
        Item& shade = _items[shadeIndex];
        if (!isShade(shade)) {
            continue;
        }
        const int keep = 255 - _vertices[static_cast<std::size_t>(shade.firstVertex)].color.a;
        const auto darken = [keep](std::uint8_t channel) {
            return static_cast<std::uint8_t>((channel * keep + 127) / 255);
        };
        for (std::size_t i = 0; i < shadeIndex; ++i) {
            const Item& under = _items[i];
            if (under.hidden || under.mode == BlendMode::Modulate) {
                continue;
            }
            for (int k = 0; k < under.vertexCount; ++k) {
                Color4B& c = _vertices[static_cast<std::size_t>(under.firstVertex + k)].color;
                c = {darken(c.r), darken(c.g), darken(c.b), c.a};
            }
        }
        shade.hidden = true;
    }
}

// An opaque colour over the whole target hides everything drawn before it: the target is cleared
// to that colour instead, which fills faster than a quad and needs no shader of its own (the
// loading screen's white backdrop). SDL clears the whole target, whatever the clip.
void Renderer::clearUnderFullTargetColour()
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_target->sdl, &width, &height);
    const auto isFullTargetColour = [&](const Item& item) {
        if (item.hidden || !item.quad || item.texture || item.mode != BlendMode::None || !item.opaque) {
            return false;
        }
        const Vertex* v = &_vertices[static_cast<std::size_t>(item.firstVertex)];
        for (int i = 1; i < 4; ++i) {
            if (!(v[i].color == v[0].color)) {
                return false;
            }
        }
        return coversWholeTarget(item, width, height);
    };
    for (std::size_t last = _items.size(); last-- > 0;) {
        if (!isFullTargetColour(_items[last])) {
            continue;
        }
        const Color4B& colour = _vertices[static_cast<std::size_t>(_items[last].firstVertex)].color;
        for (std::size_t i = 0; i <= last; ++i) {
            _items[i].hidden = true;
        }
        SDL_SetRenderDrawColor(_target->sdl, colour.r, colour.g, colour.b, 255);
        SDL_RenderClear(_target->sdl);
        return;
    }
}

// Walks back from the last geometry, keeping the pixels that later opaque quads fill: whatever was
// drawn there before is overwritten, so it need not be drawn.
void Renderer::cutHiddenGeometry()
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_target->sdl, &width, &height);
    _covers.reset(width, height);
    _pieces.clear();
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        Item& item = *it;
        if (item.hidden) {
            continue;  // a folded shade
        }
        const Vertex* v = &_vertices[static_cast<std::size_t>(item.firstVertex)];
        PixelBox box{v[0].position.x, v[0].position.y, v[0].position.x, v[0].position.y};
        for (int i = 1; i < item.vertexCount; ++i) {
            box.x0 = std::min(box.x0, v[i].position.x);
            box.y0 = std::min(box.y0, v[i].position.y);
            box.x1 = std::max(box.x1, v[i].position.x);
            box.y1 = std::max(box.y1, v[i].position.y);
        }
        if (!clipBox(item.clip, box) || _covers.hides(box)) {
            item.hidden = true;
            continue;
        }
        const bool upright = item.quad && v[0].position.x == v[2].position.x && v[1].position.x == v[3].position.x &&
                             v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y;
        if (!upright) {
            continue;
        }
        if (!_covers.isEmpty() && splitsExactly()) {
            splitAroundCovers(item, box);
        }
        // The whole quad counts, split or not: what was left out is covered by a later quad anyway.
        if (item.opaque) {
            _covers.add(box);
        }
    }
}

// Keeps the tiles of a large upright quad that can show, joined along rows.
void Renderer::splitAroundCovers(Item& item, const PixelBox& box)
{
    const Vertex* v = &_vertices[static_cast<std::size_t>(item.firstVertex)];
    const auto sameColour = [](const Color4B& a, const Color4B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    };
    if ((box.x1 - box.x0) * (box.y1 - box.y0) < static_cast<float>(4 * kTile * kTile) ||
        !sameColour(v[0].color, v[1].color) || !sameColour(v[0].color, v[2].color) ||
        !sameColour(v[0].color, v[3].color)) {
        return;
    }
    const int firstPiece = static_cast<int>(_pieces.size());
    bool anyHidden = false;
    const int tx0 = static_cast<int>(std::floor(box.x0 / kTile));
    const int tx1 = static_cast<int>(std::ceil(box.x1 / kTile));
    const int ty0 = static_cast<int>(std::floor(box.y0 / kTile));
    const int ty1 = static_cast<int>(std::ceil(box.y1 / kTile));
    for (int ty = ty0; ty < ty1; ++ty) {
        const float y0 = std::max(box.y0, static_cast<float>(ty * kTile));
        const float y1 = std::min(box.y1, static_cast<float>((ty + 1) * kTile));
        int runStart = -1;
        for (int tx = tx0; tx <= tx1; ++tx) {
            bool shows = false;
            if (tx < tx1) {
                const PixelBox tile{std::max(box.x0, static_cast<float>(tx * kTile)), y0,
                                    std::min(box.x1, static_cast<float>((tx + 1) * kTile)), y1};
                shows = !_covers.hides(tile);
                anyHidden = anyHidden || !shows;
            }
            if (shows && runStart < 0) {
                runStart = tx;
            } else if (!shows && runStart >= 0) {
                _pieces.push_back({std::max(box.x0, static_cast<float>(runStart * kTile)), y0,
                                   std::min(box.x1, static_cast<float>(tx * kTile)), y1});
                runStart = -1;
            }
        }
    }
    if (!anyHidden) {
        _pieces.resize(static_cast<std::size_t>(firstPiece));
        return;
    }
    item.firstPiece = firstPiece;
    item.pieceCount = static_cast<int>(_pieces.size()) - firstPiece;
    item.hidden = item.pieceCount == 0;
}

// A software rasteriser fills a picture sampled at the nearest texel in about two thirds of the
// time it takes filtered, and where a picture shows one texel a pixel (backgrounds at the size
// they were drawn for) both give the same colours. SDL sets the filter per texture, so a picture
// is sampled at the nearest texel only when every quad of it this frame shows it so.
void Renderer::chooseSampling()
{
    if (_softwareTarget || !_filtering || _countingFragments) {
        return;
    }
    _sampling.clear();
    for (const Item& item : _items) {
        if (!item.texture || item.hidden) {
            continue;
        }
        const bool exact = _cuttingHiddenPixels && item.quad &&
                           showsOneTexelAPixel(&_vertices[static_cast<std::size_t>(item.firstVertex)],
                                               static_cast<float>(item.texture->getPixelsWide()),
                                               static_cast<float>(item.texture->getPixelsHigh()));
        auto known = std::find_if(_sampling.begin(), _sampling.end(),
                                  [&](const auto& entry) { return entry.first == item.texture; });
        if (known == _sampling.end()) {
            _sampling.emplace_back(item.texture, exact);
        } else {
            known->second = known->second && exact;
        }
    }
    SDL_Texture* changed = nullptr;
    for (const auto& [picture, exact] : _sampling) {
        SDL_Texture* texture = getSdlTexture(*picture, _target->sdl);
        const SDL_ScaleMode wanted = exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
        SDL_ScaleMode current = wanted;
        if (!texture || SDL_GetTextureScaleMode(texture, &current) != 0 || current == wanted) {
            continue;
        }
        if (!changed) {
            // What is queued already was asked for with the filter it has now.
            SDL_RenderFlush(_target->sdl);
        }
        SDL_SetTextureScaleMode(texture, wanted);
        changed = texture;
    }
    if (changed) {
        // SDL's OpenGL renderers bind a texture to set its filter without noting it in their own
        // record of what is bound; binding and releasing one through SDL puts the two in step.
        SDL_GL_BindTexture(changed, nullptr, nullptr);
        SDL_GL_UnbindTexture(changed);
    }
}

// One piece of an upright quad, its texture coordinates following the quad's own mapping, which
// is affine across it.
void Renderer::appendPiece(const Vertex* v, const PixelBox& piece)
{
    const Vec2 origin = v[0].position;
    const float spanX = v[1].position.x - origin.x;
    const float spanY = v[2].position.y - origin.y;
    const Vec2 uv0 = v[0].texCoord;
    const Vec2 alongX{v[1].texCoord.x - uv0.x, v[1].texCoord.y - uv0.y};
    const Vec2 alongY{v[2].texCoord.x - uv0.x, v[2].texCoord.y - uv0.y};
    const auto corner = [&](float x, float y) {
        const float s = (x - origin.x) / spanX;
        const float t = (y - origin.y) / spanY;
        return Vertex{{x, y}, v[0].color, {uv0.x + s * alongX.x + t * alongY.x, uv0.y + s * alongX.y + t * alongY.y}};
    };
    // Each corner stays on its own side, whichever way the quad is mirrored.
    const float left = spanX > 0 ? piece.x0 : piece.x1;
    const float right = spanX > 0 ? piece.x1 : piece.x0;
    const float bottom = spanY < 0 ? piece.y1 : piece.y0;
    const float top = spanY < 0 ? piece.y0 : piece.y1;
    const int base = static_cast<int>(_sendVertices.size());
    _sendVertices.push_back(corner(left, bottom));
    _sendVertices.push_back(corner(right, bottom));
    _sendVertices.push_back(corner(left, top));
    _sendVertices.push_back(corner(right, top));
    const int quadIndices[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
    _sendIndices.insert(_sendIndices.end(), quadIndices, quadIndices + 6);
}

void Renderer::flush()
{
    if (_items.empty()) {
        return;
    }
    _sentBeforeEnd = true;
    clearIfPending();
    if (_cuttingHiddenPixels) {
        if (_wholeFrameQueued && splitsExactly()) {
            foldFullScreenShades();
        }
        // A fragment count keeps every quad it counts.
        if (!_countingFragments) {
            clearUnderFullTargetColour();
        }
        cutHiddenGeometry();
    }
    chooseSampling();
    std::size_t first = 0;
    for (std::size_t i = 1; i <= _items.size(); ++i) {
        if (i == _items.size() || _items[i].texture != _items[first].texture || _items[i].mode != _items[first].mode ||
            _items[i].clip != _items[first].clip) {
            send(first, i);
            first = i;
        }
    }
    _items.clear();
    _vertices.clear();
    _indices.clear();
    _wholeFrameQueued = false;
}

// One SDL call for items [first, end), which share texture, blend mode and clip.
void Renderer::send(std::size_t first, std::size_t end)
{
    _sendVertices.clear();
    _sendIndices.clear();
    int targetWidth = 0;
    int targetHeight = 0;
    if (_softwareTarget) {
        SDL_GetRendererOutputSize(_target->sdl, &targetWidth, &targetHeight);
    }
    for (std::size_t i = first; i < end; ++i) {
        const Item& item = _items[i];
        if (item.hidden) {
            continue;
        }
        const Vertex* v = &_vertices[static_cast<std::size_t>(item.firstVertex)];
        if (item.pieceCount > 0) {
            for (int k = 0; k < item.pieceCount; ++k) {
                appendPiece(v, _pieces[static_cast<std::size_t>(item.firstPiece + k)]);
            }
            continue;
        }
        if (item.quad && _softwareTarget && isUpright(v) && reachesOutside(v, targetWidth, targetHeight)) {
            // SDL's software rasteriser can crash on triangles that reach far past the target:
            // only the part on the target is sent.
            const PixelBox onTarget = clipToTarget(v, targetWidth, targetHeight);
            if (!onTarget.isEmpty()) {
                appendPiece(v, onTarget);
            }
            continue;
        }
        const int base = static_cast<int>(_sendVertices.size());
        _sendVertices.insert(_sendVertices.end(), v, v + item.vertexCount);
        if (item.quad) {
            if (_softwareTarget && item.texture && isAxisAligned(v) && !copiesAsRectangle(v)) {
                // A shift far below a pixel keeps the quad off the rectangle path, so it is
                // textured as two triangles.
                _sendVertices[static_cast<std::size_t>(base)].position.x += 1.0f / 1024.0f;
            }
            const int quadIndices[6] = {base, base + 1, base + 2, base + 2, base + 1, base + 3};
            _sendIndices.insert(_sendIndices.end(), quadIndices, quadIndices + 6);
        } else {
            for (int k = 0; k < item.indexCount; ++k) {
                _sendIndices.push_back(base + _indices[static_cast<std::size_t>(item.firstIndex + k)]);
            }
        }
    }
    if (_sendIndices.empty()) {
        return;
    }
    Texture2D* picture = _items[first].texture;
    SDL_Texture* texture = picture ? getSdlTexture(*picture, _target->sdl) : nullptr;
    SDL_BlendMode mode = toSdl(_items[first].mode);
    if (_countingFragments) {
        for (std::size_t i = 0; i < _sendVertices.size(); ++i) {
            _sendVertices[i].color = {1, 1, 1, 255};
            // SDL's software renderer fills upright quads as rectangles, without blending.
            if (_softwareTarget && i % 4 == 0) {
                _sendVertices[i].position.x += 1.0f / 1024.0f;
            }
        }
        texture = nullptr;
        mode = SDL_BLENDMODE_ADD;
    }
    applyClip(_items[first].clip);
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(_target->sdl, mode);
    }
    const Vertex* v = _sendVertices.data();
    constexpr int kStride = static_cast<int>(sizeof(Vertex));
    if (SDL_RenderGeometryRaw(_target->sdl, texture, &v->position.x, kStride,
                              reinterpret_cast<const SDL_Color*>(&v->color), kStride, &v->texCoord.x, kStride,
                              static_cast<int>(_sendVertices.size()), _sendIndices.data(),
                              static_cast<int>(_sendIndices.size()), static_cast<int>(sizeof(int))) != 0) {
        logError("Renderer: drawing failed: %s", SDL_GetError());
    }
    ++_stats.drawCalls;
}

void Renderer::pushClip(const Rect& pixels)
{
    SDL_Rect rect{static_cast<int>(std::floor(pixels.getMinX())), static_cast<int>(std::floor(pixels.getMinY())), 0, 0};
    rect.w = std::max(0, static_cast<int>(std::ceil(pixels.getMaxX())) - rect.x);
    rect.h = std::max(0, static_cast<int>(std::ceil(pixels.getMaxY())) - rect.y);
    if (!_clipStack.empty()) {
        const ClipRect& outer = _clipRects[static_cast<std::size_t>(_clipStack.back())];
        const SDL_Rect inForce{outer.x, outer.y, outer.w, outer.h};
        SDL_Rect both{};
        if (!SDL_IntersectRect(&rect, &inForce, &both)) {
            both = {rect.x, rect.y, 0, 0};
        }
        rect = both;
    }
    _clipRects.push_back({rect.x, rect.y, rect.w, rect.h});
    _clipStack.push_back(static_cast<int>(_clipRects.size()) - 1);
}

void Renderer::popClip()
{
    if (!_clipStack.empty()) {
        _clipStack.pop_back();
    }
}

void Renderer::applyClip(int clip)
{
    if (clip == _appliedClip) {
        return;
    }
    _appliedClip = clip;
    if (clip < 0) {
        SDL_RenderSetClipRect(_target->sdl, nullptr);
        return;
    }
    // An empty SDL clip rectangle means "no clipping", so an empty clip is kept as a 1-pixel
    // rectangle far outside the target.
    const ClipRect& r = _clipRects[static_cast<std::size_t>(clip)];
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    if (rect.w <= 0 || rect.h <= 0) {
        rect = {-4, -4, 1, 1};
    }
    SDL_RenderSetClipRect(_target->sdl, &rect);
}

}  // namespace engine
