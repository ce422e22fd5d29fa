/*
 * Paints small pictures with Cairo and returns each as an engine texture. The public functions
 * differ only in the paint callback they pass to draw, which owns the surface and context,
 * converts the pixels and builds the texture. Shapes scale with the requested size, except for
 * panel and light, whose sizes are fixed.
 */
#include "DemoArt.h"

#include <cmath>
#include <functional>
#include <vector>

#include <cairo.h>

#include "engine/render/Texture2D.h"

namespace demoart {

namespace {

constexpr double kPi = 3.14159265358979;

// Runs `paint` on a transparent Cairo surface and turns the premultiplied result into a texture.
engine::Texture2D* draw(int width, int height, const std::function<void(cairo_t*)>& paint)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    // Pending drawing must reach the pixel buffer before it is read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows may be padded, so each is found through the stride, not width * 4. A pixel is one
        // native-endian word with alpha in its top byte.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            // Cairo stores colour multiplied by alpha; this divides it out again, rounded to
            // nearest. With a = 128 and c = 64 it gives (64 * 255 + 64) / 128 = 128. A clear pixel
            // gives 0 instead of a division by zero.
            auto straight = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? (c * 255 + a / 2) / a : 0); };
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = straight((p >> 16) & 0xFF);
            out[1] = straight((p >> 8) & 0xFF);
            out[2] = straight(p & 0xFF);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return engine::Texture2D::createWithRGBA(width, height, rgba.data());
}

// Leaves a closed path for the caller to fill or stroke. Four quarter arcs run clockwise from the
// top right corner, and Cairo joins them with the straight edges. Keep r to at most half the
// shorter side, or the corners overlap.
void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

}  // namespace

engine::Texture2D* ball(int diameter)
{
    return draw(diameter, diameter, [diameter](cairo_t* cr) {
        const double r = diameter / 2.0;
        // The bright centre sits up and left of the middle, at (19.6, 16.8) for a diameter of 56,
        // so the grey falls towards the lower right.
        cairo_pattern_t* shade = cairo_pattern_create_radial(r * 0.7, r * 0.6, r * 0.1, r, r, r);
        cairo_pattern_add_color_stop_rgba(shade, 0.0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(shade, 1.0, 0.55, 0.55, 0.55, 1);
        cairo_arc(cr, r, r, r - 1, 0, 2 * kPi);
        cairo_set_source(cr, shade);
        cairo_fill(cr);
        cairo_pattern_destroy(shade);
        cairo_arc(cr, r * 0.7, r * 0.6, r * 0.22, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
        cairo_fill(cr);
    });
}

engine::Texture2D* button(int width, int height, const engine::Color3B& colour, bool pressed)
{
    return draw(width, height, [=](cairo_t* cr) {
        const double k = pressed ? 0.65 : 1.0;
        const double r = colour.r / 255.0 * k, g = colour.g / 255.0 * k, b = colour.b / 255.0 * k;
        cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, height);
        // The top is lightened by 0.3 and capped at 1, the bottom cut to 70 percent. An unpressed
        // red of 227 is 0.89, so it runs from 1 down to about 0.62.
        cairo_pattern_add_color_stop_rgb(shade, 0.0, std::min(1.0, r + 0.3), std::min(1.0, g + 0.3),
                                         std::min(1.0, b + 0.3));
        cairo_pattern_add_color_stop_rgb(shade, 1.0, r * 0.7, g * 0.7, b * 0.7);
        // The inset of 2 leaves room for the outer half of the 3 wide outline.
        roundedRectangle(cr, 2, 2, width - 4, height - 4, height * 0.3);
        cairo_set_source(cr, shade);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(shade);
        cairo_set_line_width(cr, 3);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_stroke(cr);
    });
}

engine::Texture2D* arrow(int width, int height)
{
    return draw(width, height, [=](cairo_t* cr) {
        // The shaft is 60 percent of the width and 30 percent of the height: for 80 x 40 it ends
        // at x = 48 and spans y = 14 to 26.
        cairo_move_to(cr, 0, height * 0.35);
        cairo_line_to(cr, width * 0.6, height * 0.35);
        cairo_line_to(cr, width * 0.6, 0);
        cairo_line_to(cr, width, height * 0.5);
        cairo_line_to(cr, width * 0.6, height);
        cairo_line_to(cr, width * 0.6, height * 0.65);
        cairo_line_to(cr, 0, height * 0.65);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
}

engine::Texture2D* panel()
{
    return draw(48, 48, [](cairo_t* cr) {
        // The corner arcs end at 1 + 14 = 15, inside the 16-unit borders, so stretching the middle
        // does not distort them.
        roundedRectangle(cr, 1, 1, 46, 46, 14);
        cairo_set_source_rgba(cr, 0.95, 0.92, 0.8, 0.95);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 4);
        cairo_set_source_rgb(cr, 0.55, 0.35, 0.15);
        cairo_stroke(cr);
    });
}

engine::Texture2D* light()
{
    return draw(32, 32, [](cairo_t* cr) {
        cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, 0, 32);
        cairo_pattern_add_color_stop_rgba(glow, 0.0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(glow, 1.0, 1, 1, 1, 0);
        cairo_rectangle(cr, 0, 0, 32, 32);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    });
}

}  // namespace demoart
