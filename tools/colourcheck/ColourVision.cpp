/*
 * Measures how distinguishable colours stay under each kind of vision. A colour is decoded to
 * linear light, passed through the matrix of the deficiency, and rounded back to 8-bit channels;
 * the result is converted to Lab, where two colours can be compared. `closestPair` and `report`
 * both run this chain for their colours, and `report` joins the tables and closest pairs into one
 * text. The functions share no changing state, so they can be called in any order.
 */
#include "ColourVision.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace colourvision {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// The published severity-1.0 matrices.
constexpr Matrix kProtanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// Each row weighs linear red, green and blue into one output channel. A row sums to about 1 (here
// 0.367322 + 0.860646 - 0.227968), so greys stay grey.
constexpr Matrix kDeuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia = {
    {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

// Undoes the sRGB encoding of a 0 to 255 channel. The curve is a straight line near black: channel
// 10 (0.0392) is divided by 12.92, channel 11 (0.0431) takes the power.
double toLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int fromLinear(double linear)
{
    // The matrices have negative weights and can leave the range: pure red under protanopia gives
    // a blue of -0.003882, which becomes 0 here.
    const double c = std::clamp(linear, 0.0, 1.0);
    const double s = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::lround(s * 255.0));
}

// The cube root is infinitely steep at zero, so small values use a line that meets it at
// `kEpsilon`. For black the line gives 16/116, which makes the lightness 116 * 16/116 - 16 = 0.
double labCurve(double t)
{
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double degrees(double radians)
{
    return radians * 180.0 / M_PI;
}
double radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

}  // namespace

const char* nameOf(Deficiency deficiency)
{
    switch (deficiency) {
        case Deficiency::Protanopia:
            return "protanopia";
        case Deficiency::Deuteranopia:
            return "deuteranopia";
        case Deficiency::Tritanopia:
            return "tritanopia";
        case Deficiency::None:
            break;
    }
    return "normal vision";
}

Rgb8 simulate(Rgb8 colour, Deficiency deficiency)
{
    const Matrix* m = deficiency == Deficiency::Protanopia     ? &kProtanopia
                      : deficiency == Deficiency::Deuteranopia ? &kDeuteranopia
                      : deficiency == Deficiency::Tritanopia   ? &kTritanopia
                                                               : nullptr;
    // Normal vision skips the trip through linear light and hands back the exact input.
    if (!m) {
        return colour;
    }
    const double in[3] = {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)};
    double out[3];
    for (int row = 0; row < 3; ++row) {
        out[row] = (*m)[row][0] * in[0] + (*m)[row][1] * in[1] + (*m)[row][2] * in[2];
    }
    return {fromLinear(out[0]), fromLinear(out[1]), fromLinear(out[2])};
}

Lab toLab(Rgb8 colour)
{
    const double r = toLinear(colour.r);
    const double g = toLinear(colour.g);
    const double b = toLinear(colour.b);
    // sRGB to XYZ, each divided by the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    // The white's Y is 1, so this needs no division, unlike x and z.
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double deltaE2000(const Lab& first, const Lab& second)
{
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double meanC = (c1 + c2) / 2.0;
    const double meanC7 = std::pow(meanC, 7.0);
    // Stretches the a axis for dull colours: at zero chroma g is 0.5 and a grows by half, while at
    // high chroma g falls towards 0.
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    // Hue angle from 0 up to 360 degrees; -90 becomes 270. A grey has no hue and gets 0, which the
    // mean hue below relies on.
    const auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(first.b, a1);
    const double h2 = hue(second.b, a2);

    const double dL = second.l - first.l;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // Takes the short way round the circle: from 350 to 10 the raw -340 becomes 20. With a grey on
    // either side the difference stays 0.
    if (cp1 * cp2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2.0));

    const double meanL = (first.l + second.l) / 2.0;
    const double meanCp = (cp1 + cp2) / 2.0;
    // If one colour is grey its hue is 0, so the undivided sum is already the hue of the other.
    double meanH = h1 + h2;
    if (cp1 * cp2 != 0.0) {
        // Hues more than 180 apart are averaged across the 0 mark: 350 and 10 give (360 - 360) / 2
        // = 0, not 180.
        if (std::fabs(h1 - h2) <= 180.0)
            meanH /= 2.0;
        else
            meanH = h1 + h2 < 360.0 ? (meanH + 360.0) / 2.0 : (meanH - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(radians(meanH - 30.0)) + 0.24 * std::cos(radians(2.0 * meanH)) +
                     0.32 * std::cos(radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(radians(4.0 * meanH - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double meanCp7 = std::pow(meanCp, 7.0);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7.0)));
    const double l50 = (meanL - 50.0) * (meanL - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * meanCp;
    const double sh = 1.0 + 0.015 * meanCp * t;
    // Couples the chroma and hue differences, strongest around hue 275, where `dTheta` peaks at
    // 30; for greys `rc` is 0 and the term vanishes.
    const double rt = -std::sin(radians(2.0 * dTheta)) * rc;
    const double ql = dL / sl;
    const double qc = dC / sc;
    const double qh = dH / sh;
    return std::sqrt(ql * ql + qc * qc + qh * qh + rt * qc * qh);
}

// Tries each pair once, with `first` below `second`; a tie keeps the earlier pair. With fewer than
// two colours the distance stays infinite and both indices stay 0.
ClosestPair closestPair(const std::vector<NamedColour>& colours, Deficiency deficiency)
{
    ClosestPair closest;
    closest.distance = INFINITY;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Lab first = toLab(simulate(colours[i].colour, deficiency));
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            const double d = deltaE2000(first, toLab(simulate(colours[j].colour, deficiency)));
            if (d < closest.distance) {
                closest = {i, j, d};
            }
        }
    }
    return closest;
}

std::string report(const std::vector<NamedColour>& colours)
{
    std::string text;
    // Holds one heading or cell at a time, so the number of colours does not limit a row;
    // `snprintf` cuts a longer piece short.
    char line[160];
    for (Deficiency vision : kAllVisions) {
        std::snprintf(line, sizeof line, "%s (CIEDE2000 between ball colours):\n%-8s", nameOf(vision), "");
        text += line;
        for (const NamedColour& c : colours) {
            std::snprintf(line, sizeof line, "%8s", c.name.c_str());
            text += line;
        }
        text += "\n";
        for (const NamedColour& row : colours) {
            std::snprintf(line, sizeof line, "%-8s", row.name.c_str());
            text += line;
            const Lab a = toLab(simulate(row.colour, vision));
            for (const NamedColour& column : colours) {
                std::snprintf(line, sizeof line, "%8.1f", deltaE2000(a, toLab(simulate(column.colour, vision))));
                text += line;
            }
            text += "\n";
        }
        const ClosestPair closest = closestPair(colours, vision);
        std::snprintf(line, sizeof line, "closest: %s and %s, %.1f\n\n", colours[closest.first].name.c_str(),
                      colours[closest.second].name.c_str(), closest.distance);
        text += line;
    }
    return text;
}

}  // namespace colourvision
