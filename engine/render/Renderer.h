#pragma once

#include <vector>

#include <SDL.h>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace engine {

class Texture2D;

// Texture coordinates of a quad's corners, 0..1 across the texture.
struct QuadUV {
    SDL_FPoint bottomLeft{0.0f, 1.0f};
    SDL_FPoint bottomRight{1.0f, 1.0f};
    SDL_FPoint topLeft{0.0f, 0.0f};
    SDL_FPoint topRight{1.0f, 0.0f};
};

// Collects the frame's geometry in draw order and hands it to SDL_RenderGeometry, one call per
// run of consecutive geometry that shares texture and blend mode. Vertices are in pixels of the
// target; nodes place them through the view transform (design units, y up, to pixels).
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        int triangles = 0;
    };

    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return _target; }

    // Design units to target pixels, for a frame of `frameSize` pixels showing `designSize` units
    // at `scale` pixels per unit, centred (the letterbox of either design policy).
    static AffineTransform makeViewTransform(const Size& frameSize, const Size& designSize, float scale);
    void setViewTransform(const AffineTransform& designToPixels) { _view = designToPixels; }
    const AffineTransform& getViewTransform() const { return _view; }

    // Clears the target and the statistics.
    void beginFrame(const Color4B& clearColor = {0, 0, 0, 255});
    // Sends what is queued.
    void endFrame();

    // `local` is transformed by `toPixels`; the colour modulates the texture (null: solid colour).
    void drawQuad(Texture2D* texture, SDL_BlendMode mode, const AffineTransform& toPixels, const Rect& local,
                  const QuadUV& uv, const SDL_Color& color);
    // A rectangle of one colour in a node's space (`nodeToWorld` is composed with the view).
    void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& local, const Color4B& color);
    // Vertices already in pixels, in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuadVertices(Texture2D* texture, SDL_BlendMode mode, const SDL_Vertex* corners);
    // Vertices already in pixels; every three indices make one triangle.
    void drawTriangles(Texture2D* texture, SDL_BlendMode mode, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);

    // Nothing outside `pixels` (intersected with the clip in force) is drawn until the matching pop.
    void pushClip(const Rect& pixels);
    void popClip();

    // Sends the queued run to SDL now.
    void flush();
    const Stats& getStats() const { return _stats; }

private:
    void beginRun(Texture2D* texture, SDL_BlendMode mode);
    void applyClip();

    SDL_Renderer* _target;
    // SDL's software renderer draws an axis-aligned textured quad as a plain rectangle copy,
    // which loses texture coordinates that are turned or mirrored against the quad.
    bool _softwareTarget = false;
    AffineTransform _view;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    Texture2D* _runTexture = nullptr;
    SDL_Texture* _runSdlTexture = nullptr;
    SDL_BlendMode _runMode = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Rect> _clips;
    Stats _stats;
};

}  // namespace engine
