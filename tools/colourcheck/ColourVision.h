#pragma once

#include <array>
#include <string>
#include <vector>

// How colours look to people with one of the three common colour-vision deficiencies, and how
// far apart two colours are to the eye.
namespace colourvision {

struct Rgb8 {
    int r = 0;
    int g = 0;
    int b = 0;
};

struct Lab {
    double l = 0.0;
    double a = 0.0;
    double b = 0.0;
};

enum class Deficiency { None, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Deficiency, 4> kAllVisions = {Deficiency::None, Deficiency::Protanopia,
                                                          Deficiency::Deuteranopia, Deficiency::Tritanopia};
const char* nameOf(Deficiency deficiency);

// Machado, Oliveira and Fernandes (2009) at full severity, applied in linear RGB; None returns
// the colour unchanged.
Rgb8 simulate(Rgb8 colour, Deficiency deficiency);

// CIELAB under D65 of an sRGB colour.
Lab toLab(Rgb8 colour);
// CIEDE2000 colour difference.
double deltaE2000(const Lab& first, const Lab& second);

struct NamedColour {
    std::string name;
    Rgb8 colour;
};

// The closest pair of colours as seen with `deficiency`.
struct ClosestPair {
    std::size_t first = 0;
    std::size_t second = 0;
    double distance = 0.0;
};
ClosestPair closestPair(const std::vector<NamedColour>& colours, Deficiency deficiency);

// A table of every pairwise distance under each vision, with the closest pair of each.
std::string report(const std::vector<NamedColour>& colours);

}  // namespace colourvision
