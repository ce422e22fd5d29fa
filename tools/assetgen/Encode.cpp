/*
 * Turns a finished Canvas into PNG bytes through cairo or JPEG bytes through SDL_image, in memory
 * and without temporary files. Both encoders flush the canvas first, so that pending drawing is in
 * the pixels they read.
 */
#include "tools/assetgen/Encode.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace assetgen {
namespace {

// Cairo calls this once per chunk, in file order, so appending is enough to build the file.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bytes encodePng(const Canvas& picture)
{
    Bytes out;
    picture.flush();
    cairo_surface_write_to_png_stream(picture.surface(), appendBytes, &out);
    return out;
}

Bytes encodeJpeg(const Canvas& picture, int quality)
{
    picture.flush();
    // Cairo's ARGB32 and SDL's ARGB8888 are the same native-endian 32-bit layout.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        cairo_image_surface_get_data(picture.surface()), picture.pixelWidth(), picture.pixelHeight(), 32,
        cairo_image_surface_get_stride(picture.surface()), SDL_PIXELFORMAT_ARGB8888);
    // A JPEG failure reaches the caller as an empty result, here and below.
    if (!surface)
        return {};
    // A JPEG never outgrows the raw pixels by more than its headers.
    Bytes buffer(static_cast<std::size_t>(picture.pixelWidth()) * picture.pixelHeight() * 4 + 65536);
    SDL_RWops* stream = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    Bytes out;
    if (stream && IMG_SaveJPG_RW(surface, stream, 0, quality) == 0) {
        // The stream position is the number of bytes written, and it has to be read before the
        // stream is closed.
        buffer.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
        out = std::move(buffer);
    }
    if (stream)
        SDL_RWclose(stream);
    // This frees just the SDL wrapper, as the pixels still belong to the canvas.
    SDL_FreeSurface(surface);
    return out;
}

}  // namespace assetgen
