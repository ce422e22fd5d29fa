#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/render/CoverMask.h"
#include "engine/render/FrameRecord.h"
#include "engine/render/Vertex.h"

namespace engine {

class Texture2D;

// Collects the frame's geometry in draw order and hands it to the device, one call per run of
// consecutive geometry that shares texture, blend mode and clip. Vertices are in pixels of
// the target; nodes place them through the view transform (design units, y up, to pixels).
// Before sending, geometry hidden under a later opaque quad is left out or cut back, so pixels
// nobody sees are not filled.
class Renderer {
public:
    struct Stats {
        int drawCalls = 0;
        int quads = 0;
        int triangles = 0;
    };

    // What it draws into. Only the backend defines it (engine/backends/sdl/SdlRenderTarget.h, with
    // makeSdlRenderer), so that nothing drawing needs the device's own headers.
    struct Target;

    explicit Renderer(std::unique_ptr<Target> target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Design units to target pixels, for a frame of `frameSize` pixels showing `designSize` units
    // at `scale` pixels per unit, centred (the letterbox of either design policy).
    static AffineTransform makeViewTransform(const Size& frameSize, const Size& designSize, float scale);
    void setViewTransform(const AffineTransform& designToPixels) { _view = designToPixels; }
    const AffineTransform& getViewTransform() const { return _view; }

    // Starts a frame on a target cleared to `clearColor` (cleared when the frame is sent) and
    // clears the statistics.
    void beginFrame(const Color4B& clearColor = {0, 0, 0, 255});
    // Sends the frame; false when it was left out as a repeat of the last frame sent (below).
    bool endFrame();

    // Present on change: while on, a frame that asks for exactly what the frame last sent asked
    // for (geometry, pictures and their pixels, clips, clear colour, target size) is not sent at
    // all, so the target keeps the last frame and a host need not present it again. For targets
    // that keep what they show (a window between presents); off by default. Whatever changes
    // the target behind the renderer's back (a window uncovered, a device reset) calls
    // invalidateFrame(), and the next frame is sent whole whatever it asks for. A frame that
    // flushes before its end is always sent.
    void setSkippingUnchangedFrames(bool skipping);
    bool isSkippingUnchangedFrames() const { return _skippingUnchangedFrames; }
    void invalidateFrame() { _lastFrameValid = false; }

    // `local` is transformed by `toPixels`; the colour modulates the texture (null: solid colour).
    void drawQuad(Texture2D* texture, BlendMode mode, const AffineTransform& toPixels, const Rect& local,
                  const QuadUV& uv, const Color4B& color);
    // A rectangle of one colour in a node's space (`nodeToWorld` is composed with the view).
    void drawSolidRect(const AffineTransform& nodeToWorld, const Rect& local, const Color4B& color);
    // A quad whose every pixel the texture covers with full alpha: drawn without blending, and
    // what it covers is not drawn at all.
    void drawOpaqueQuad(Texture2D* texture, const AffineTransform& toPixels, const Rect& local, const QuadUV& uv,
                        const Color4B& color);
    // Vertices already in pixels, in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuadVertices(Texture2D* texture, BlendMode mode, const Vertex* corners);
    void drawOpaqueQuadVertices(Texture2D* texture, const Vertex* corners);
    // Vertices already in pixels; every three indices make one triangle.
    void drawTriangles(Texture2D* texture, BlendMode mode, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount);

    // Nothing outside `pixels` (intersected with the clip in force) is drawn until the matching pop.
    void pushClip(const Rect& pixels);
    void popClip();

    // Sends what is queued to the device now.
    void flush();

    // Whether nodes may leave out pixels the player cannot see (transparent margins, what opaque
    // pictures cover), draw opaque parts without blending, and pictures shown one texel a pixel
    // sampled without filtering. Off draws every quad whole and filtered, as asked: the reference
    // that pictures with the cuts are compared against. On by default.
    void setCuttingHiddenPixels(bool cutting) { _cuttingHiddenPixels = cutting; }
    bool isCuttingHiddenPixels() const { return _cuttingHiddenPixels; }
    // Whether a quad drawn as smaller quads fills the same pixels with the same colours. SDL's
    // software renderer copies upright quads as whole-pixel rectangles, so there pieces would
    // show seams, and only geometry hidden as a whole is left out. Counting fragments splits as
    // an OpenGL target would, colours aside.
    bool splitsExactly() const { return !_softwareTarget || _countingFragments; }
    // Whether pictures drawn scaled are filtered (an OpenGL target, with the host's filtering):
    // only there does a picture doubled ahead (Texture2D::getDoubled) show the same colours.
    bool filtersScaledPictures() const { return _filtering && !_softwareTarget && !_countingFragments; }

    // A debugging view of the fill cost: every fragment drawn adds one to the red channel of a
    // target cleared to black, untextured and whatever the picture or blend, so that red counts
    // how many times each pixel was drawn.
    void setCountingFragments(bool counting) { _countingFragments = counting; }
    bool isCountingFragments() const { return _countingFragments; }
    const Stats& getStats() const { return _stats; }

private:
    // One quad, or one call's worth of triangles, as asked for.
    struct Item {
        Texture2D* texture = nullptr;
        BlendMode mode = BlendMode::Blend;
        int clip = -1;  // into _clipRects; -1: none
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;  // triangles only
        int indexCount = 0;
        // Upright quads split around what covers them: the pieces that can show, in _pieces.
        int firstPiece = 0;
        int pieceCount = 0;
        bool quad = false;
        bool opaque = false;
        bool hidden = false;
    };

    // The queued item, or null when the texture cannot be uploaded.
    Item* queue(Texture2D* texture, BlendMode mode, const Vertex* vertices, int vertexCount);
    void addQuad(Texture2D* texture, BlendMode mode, const Vertex* corners, bool opaque);
    bool coversWholeTarget(const Item& item, int width, int height) const;
    void foldFullScreenShades();
    void clearUnderFullTargetColour();
    void cutHiddenGeometry();
    void chooseSampling();
    void splitAroundCovers(Item& item, const PixelBox& box);
    void appendPiece(const Vertex* quad, const PixelBox& piece);
    bool clipBox(int clip, PixelBox& box) const;
    void send(std::size_t first, std::size_t end);
    void applyClip(int clip);
    void clearIfPending();
    void recordFrame(FrameRecord& record) const;
    void discardQueued();

    // A clip in target pixels, y down.
    struct ClipRect {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    std::unique_ptr<Target> _target;
    // SDL's software renderer draws an axis-aligned textured quad as a plain rectangle copy,
    // which loses texture coordinates that are turned or mirrored against the quad.
    bool _softwareTarget = false;
    AffineTransform _view;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Item> _items;
    std::vector<PixelBox> _pieces;
    CoverMask _covers;
    std::vector<Vertex> _sendVertices;
    std::vector<int> _sendIndices;
    // This frame's pictures, each with whether all its quads show it one texel a pixel.
    std::vector<std::pair<Texture2D*, bool>> _sampling;
    // Whether pictures are filtered at all (the host's choice): only then is leaving the filter
    // out where it changes nothing a saving.
    bool _filtering = false;
    // Every clip used this frame, and the stack of those in force (indices into it).
    std::vector<ClipRect> _clipRects;
    std::vector<int> _clipStack;
    int _appliedClip = -1;
    Stats _stats;
    // Whether what the frame drew so far is still queued on a target cleared to black: only then
    // can a shade over everything be folded into the colours under it.
    bool _wholeFrameQueued = false;
    bool _countingFragments = false;
    bool _cuttingHiddenPixels = true;
    // The clear asked for by beginFrame, made with the frame's first geometry sent, so that a
    // frame left out leaves the target as it was.
    Color4B _clearColor{0, 0, 0, 255};
    bool _clearPending = false;
    bool _sentBeforeEnd = false;
    bool _skippingUnchangedFrames = false;
    // Whether the target still shows the frame in _lastFrame.
    bool _lastFrameValid = false;
    FrameRecord _thisFrame;
    FrameRecord _lastFrame;
};

}  // namespace engine
