#pragma once

#include <cairo.h>

#include <filesystem>
#include <string_view>

#include "tools/assetgen/Draw.h"

namespace assetgen {

enum class FontWeight { Regular, Bold };

// Where the TrueType files are; set once before any drawing thread starts.
void setFontDirectory(const std::filesystem::path& directory);
std::filesystem::path fontPath(FontWeight weight);

// Selects the font on `cr` (loaded from the font directory, never through the system's font
// configuration, so the pictures do not depend on the machine).
void selectFont(cairo_t* cr, FontWeight weight, double size);

struct TextStyle {
    double size = 24.0;
    FontWeight weight = FontWeight::Bold;
    Rgb fill = kWhite;
    Rgb fillBottom = kWhite;  // the fill is a vertical gradient from fill to fillBottom
    Rgb outline = kInk;
    double outlineWidth = 0.0;  // 0 for none
    double shadow = 0.0;        // drop-shadow alpha, 0 for none
};

// Draws `text` with its ink box centred on (cx, cy).
void drawText(cairo_t* cr, std::string_view text, double cx, double cy, const TextStyle& style);
// Width of the ink of `text` in that style.
double textWidth(cairo_t* cr, std::string_view text, const TextStyle& style);
// The largest size at most `style.size` at which `text` is no wider than `width`.
double fitTextSize(cairo_t* cr, std::string_view text, TextStyle style, double width);

}  // namespace assetgen
