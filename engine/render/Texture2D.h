#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Data.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/render/AlphaRegions.h"

namespace engine {

// A decoded picture. The pixels stay in memory (32-bit, straight alpha) and are uploaded to each
// renderer on first use, so pictures can be loaded before any window exists.
class Texture2D : public Ref {
public:
    // The pixels and their uploads, in the backend's own form (engine/backends/sdl/SdlTexture.h).
    struct Pixels;
    struct PixelsDeleter {
        void operator()(Pixels* pixels) const;
    };
    using PixelsPtr = std::unique_ptr<Pixels, PixelsDeleter>;

    // The widest and tallest picture decoded. A larger one (a few header bytes can promise
    // gigabytes of pixels) is refused from its header, before any pixel is decoded.
    static constexpr int kMaxSide = 4096;

    // Decodes picture bytes (PNG, JPEG, ... through SDL2_image); `name` is only for the log line.
    static Texture2D* createWithData(const Data& bytes, const std::string& name);
    // As above, but the reason for a failure goes to `whyNot` instead of the log.
    static Texture2D* createWithData(const Data& bytes, std::string* whyNot);
    // Whether the bytes decode to a picture within the size limit; the reason in `whyNot` when not.
    // Any thread.
    static bool isDecodable(const Data& bytes, std::string* whyNot);
    // The same, with the picture's size in pixels when it decodes.
    static bool isDecodable(const Data& bytes, int* width, int* height, std::string* whyNot);
    // The decoder keeps state per thread: a thread of its own that decoded pictures calls this
    // before it ends.
    static void releaseThreadState();
    // The decoded pixels, converted to the texture format, for createWithPixels; null with the
    // reason in `whyNot`. Any thread.
    static PixelsPtr decodePixels(const Data& bytes, std::string* whyNot);
    static Texture2D* createWithPixels(PixelsPtr pixels);
    // Pixels as R, G, B, A bytes, row by row from the top.
    static Texture2D* createWithRGBA(int width, int height, const std::uint8_t* rgba);

    Texture2D();
    ~Texture2D() override;

    bool init(const Data& bytes, const std::string& name);
    // Nothing is logged: the reason for a failure goes to `whyNot`.
    bool init(const Data& bytes, std::string* whyNot);
    bool init(PixelsPtr pixels);

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    // Pixels per design unit: a picture drawn at twice the size for sharp large windows has 2 and
    // still covers the same design units.
    void setContentScale(float scale) { _contentScale = scale > 0.0f ? scale : 1.0f; }
    float getContentScale() const { return _contentScale; }
    // In design units: the pixel size divided by the content scale.
    Size getContentSize() const
    {
        return {static_cast<float>(_width) / _contentScale, static_cast<float>(_height) / _contentScale};
    }
    // Colour of one pixel (x from the left, y from the top); transparent black outside.
    Color4B getPixel(int x, int y) const;
    // True when every pixel is fully opaque: such pictures may be drawn without blending.
    bool isOpaque() const { return _opaque; }

    // Where `area` can show and where it is opaque, in cells of `kRegionCell` texels (see
    // findAlphaRegions); worked out on first use and kept with the picture.
    static constexpr int kRegionCell = 8;
    const std::vector<AlphaRegion>& getAlphaRegions(const TexelRect& area);

    // The picture at twice its size each way, every texel the colour filtering gives where the
    // picture is drawn at two pixels a texel (edges repeated, as the renderer clamps them), with
    // twice the content scale. Drawn one texel a pixel on whole pixels it is sampled at the
    // nearest texel and shows the same colours, for less than the filtered picture costs a
    // software rasteriser. Made on first use and kept with the picture, four times its memory
    // in the renderer that first draws it, which alone draws it (its pixels go once uploaded);
    // null once the picture's pixels are gone or when it would pass the size limit.
    Texture2D* getDoubled();

    // Lets the pixels go once the picture is uploaded to a renderer, for a large picture that one
    // window shows and nothing reads (the loading screen's logo). From then on only that renderer
    // draws it, its pixels read as transparent and alpha regions not worked out yet cover the
    // whole area.
    void releasePixelsOnceUploaded() { _releasePixelsOnceUploaded = true; }
    bool releasesPixelsOnceUploaded() const
    {
        return _releasePixelsOnceUploaded || (releasingAllPixelsOnceUploaded() && !_keepsPixels);
    }
    // The same for every picture but those that keep their pixels (below), for a process that
    // draws with one renderer (the game's window): a picture then sits in memory once, in the
    // renderer, instead of twice. Alpha regions are still worked out exactly from what is kept
    // of each texel's alpha (a quarter of a byte). Off by default.
    static void setReleasingAllPixelsOnceUploaded(bool releasing);
    static bool releasingAllPixelsOnceUploaded();
    // A picture whose pixels are read after it is drawn (getPixel) keeps them whatever the above.
    void keepPixels() { _keepsPixels = true; }
    // Whether the pixels are still in memory (getPixel and getDoubled read them).
    bool hasPixelsInMemory() const;
    // The backend's, once a renderer holds its own copy of a picture that releases its pixels.
    void dropPixelsOnceUploaded();

    // Null until a picture is loaded.
    Pixels* getPixels() const { return _pixels.get(); }
    // Changes whenever the picture takes new pixels (a reload for another content scale), and is
    // never shared by two pictures: what a frame drew can be told from a frame with other pixels
    // even where a new picture took the place of a freed one.
    std::uint64_t getRevision() const { return _revision; }

private:
    PixelsPtr _pixels;
    int _width = 0;
    int _height = 0;
    bool _opaque = false;
    bool _releasePixelsOnceUploaded = false;
    bool _keepsPixels = false;
    // What alpha regions read, kept once the pixels are gone (empty for an opaque picture).
    AlphaKinds _alphaKinds;
    float _contentScale = 1.0f;
    std::uint64_t _revision = 0;
    std::vector<std::pair<TexelRect, std::vector<AlphaRegion>>> _regions;
    RefPtr<Texture2D> _doubled;
};

}  // namespace engine
