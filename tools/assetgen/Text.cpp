/*
 * Draws outlined, shadowed text with font files opened directly through FreeType. Threads share
 * one directory path, and each opens its own faces from it on first use. Measuring and drawing
 * both go through selectFont, so they work on the same glyphs. fitTextSize builds on textWidth to
 * give callers a size to put in their style before drawText.
 */
#include "tools/assetgen/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cassert>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

std::filesystem::path g_fontDirectory;

const cairo_user_data_key_t kFaceKey{};

void releaseFace(void* face)
{
    FT_Done_Face(static_cast<FT_Face>(face));
}

// FreeType faces are not to be shared between threads, so every drawing thread loads its own.
// Cairo keeps a face in its caches after our reference goes; the FreeType face is released
// with it. The FreeType library of a thread lives until the process ends.
struct ThreadFonts {
    FT_Library library = nullptr;
    cairo_font_face_t* faces[2] = {nullptr, nullptr};

    ~ThreadFonts()
    {
        for (cairo_font_face_t* face : faces) {
            if (face)
                cairo_font_face_destroy(face);
        }
    }

    // Opens a face on the thread's first request and returns the cached one afterwards. The
    // pointer is borrowed: the reference stays with this object.
    cairo_font_face_t* face(FontWeight weight)
    {
        const int index = weight == FontWeight::Bold ? 1 : 0;
        if (!faces[index]) {
            if (!library)
                FT_Init_FreeType(&library);
            const std::string path = fontPath(weight).string();
            FT_Face ftFace = nullptr;
            const FT_Error error = FT_New_Face(library, path.c_str(), 0, &ftFace);
            assert(error == 0 && "font file missing: pass --fonts");
            (void)error;
            faces[index] = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
            cairo_font_face_set_user_data(faces[index], &kFaceKey, ftFace, releaseFace);
        }
        return faces[index];
    }
};

thread_local ThreadFonts t_fonts;

}  // namespace

// Faces already opened are kept, so a later change would reach only those not yet loaded.
void setFontDirectory(const std::filesystem::path& directory)
{
    g_fontDirectory = directory;
}

std::filesystem::path fontPath(FontWeight weight)
{
    return g_fontDirectory / (weight == FontWeight::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

void selectFont(cairo_t* cr, FontWeight weight, double size)
{
    cairo_set_font_face(cr, t_fonts.face(weight));
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    // Without hinting, outlines and advances are not snapped to the pixel grid, so glyph widths
    // follow the size, which the scaling in fitTextSize relies on.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style)
{
    cairo_save(cr);
    selectFont(cr, style.weight, style.size);
    cairo_text_extents_t extents;
    const std::string owned(text);
    cairo_text_extents(cr, owned.c_str(), &extents);
    cairo_restore(cr);
    return extents.width + style.outlineWidth;
}

double fitTextSize(cairo_t* cr, std::string_view text, TextStyle style, double width)
{
    const double natural = textWidth(cr, text, style);
    // Shrinks in proportion and never enlarges: text measuring 200 at size 40 gets size 30 for a
    // width of 150.
    if (natural > width && natural > 0.0)
        style.size *= width / natural;
    return style.size;
}

void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style)
{
    const std::string owned(text);
    cairo_save(cr);
    selectFont(cr, style.weight, style.size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, owned.c_str(), &extents);
    // The bearings lead from the text origin to the corner of the ink box. With cx 200, width 100
    // and x_bearing 4, the origin is 146 and the ink runs from 150 to 250.
    const double x = cx - extents.width / 2.0 - extents.x_bearing;
    const double y = cy - extents.height / 2.0 - extents.y_bearing;
    const double top = cy - extents.height / 2.0;
    const double bottom = cy + extents.height / 2.0;

    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow > 0.0) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, owned.c_str());
        softShadow(cr, 1.5 + style.outlineWidth / 2.0, style.shadow, 0.0, std::fmax(1.5, style.size * 0.06));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, owned.c_str());
    if (style.outlineWidth > 0.0) {
        setColor(cr, style.outline);
        // The stroke is centred on the glyph edge and the fill then covers its inner half, so
        // doubling leaves outlineWidth showing outside.
        cairo_set_line_width(cr, style.outlineWidth * 2.0);
        cairo_stroke_preserve(cr);
    }
    fillVertical(cr, top, style.fill, bottom, style.fillBottom);
    // cairo_restore does not bring back the path, so the glyphs would otherwise join the caller's
    // next shape.
    cairo_new_path(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
