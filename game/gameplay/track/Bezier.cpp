#include "gameplay/track/Bezier.h"

#include "gameplay/board/BoardRules.h"
#include "gameplay/track/CurvePoint.h"

#include <algorithm>
#include <cmath>

engine::Vec2 Bezier::p0;
engine::Vec2 Bezier::p1;
engine::Vec2 Bezier::p2;
double Bezier::ax = 0.0;
double Bezier::ay = 0.0;
double Bezier::bx = 0.0;
double Bezier::by = 0.0;
double Bezier::A = 0.0;
double Bezier::B = 0.0;
double Bezier::C = 0.0;
double Bezier::curveLength = 0.0;
int Bezier::step = 0;
bool Bezier::straight = false;

namespace {

// Newton converges in a handful of steps on these curves; the cap only guards against a
// pathological segment spinning for ever.
constexpr int kMaxNewtonSteps = 64;

}  // namespace

void Bezier::init(const engine::Vec2& start, const engine::Vec2& control, const engine::Vec2& end, double stepLength)
{
    p0 = start;
    p1 = control;
    p2 = end;
    // The coefficients are formed in single precision on purpose: tracks must sample
    // exactly as they always have.
    ax = static_cast<float>((p0.x - 2.0f * p1.x) + p2.x);
    ay = static_cast<float>((p0.y - 2.0f * p1.y) + p2.y);
    bx = static_cast<float>(2.0f * p1.x - 2.0f * p0.x);
    by = static_cast<float>(2.0f * p1.y - 2.0f * p0.y);
    A = 4.0 * (ax * ax + ay * ay);
    B = 4.0 * (ax * bx + ay * by);
    C = bx * bx + by * by;

    straight = isInALine(p0, p1, p2);
    curveLength = getLength(1.0);
    // Points all but in a line leave the closed form 0 under a logarithm: the segment is
    // measured as the line it all but is, instead of as no length at all.
    if (!std::isfinite(curveLength)) {
        straight = true;
        curveLength = getLength(1.0);
    }
    const double whole = std::floor(curveLength / stepLength);
    step = static_cast<int>(whole);
    if (curveLength - whole * stepLength > stepLength * 0.5) {
        ++step;
    }
}

bool Bezier::isInALine(const engine::Vec2& a, const engine::Vec2& b, const engine::Vec2& c)
{
    const float area = a.x * b.y + b.x * c.y + c.x * a.y - a.y * b.x - b.y * c.x - c.y * a.x;
    return area == 0.0f;
}

double Bezier::getLength(double t)
{
    if (t == 0.0) {
        return 0.0;
    }
    if (straight) {
        return static_cast<double>(p0.distance(p2)) * t;
    }
    const double q = std::sqrt(C + t * (B + A * t));
    const double sqrtA = std::sqrt(A);
    const double sqrtC = std::sqrt(C);
    const double u1 = 2.0 * A * t * q + B * (q - sqrtC);
    const double u2 = std::log(B + 2.0 * sqrtA * sqrtC);
    const double u3 = std::log(B + 2.0 * A * t + 2.0 * sqrtA * q);
    return (2.0 * sqrtA * u1 + (B * B - 4.0 * A * C) * (u2 - u3)) / (8.0 * std::pow(A, 1.5));
}

double Bezier::s(double t)
{
    return std::sqrt(A * t * t + B * t + C);
}

double Bezier::InvertLength(double t, double l)
{
    for (int i = 0; i < kMaxNewtonSteps; ++i) {
        const double error = getLength(t) - l;
        // Also covers a zero speed at t (a control point on top of the start), where the
        // quotient below would be 0/0.
        if (error == 0.0) {
            return t;
        }
        const double next = t - error / s(t);
        if (std::fabs(t - next) < 0.00001) {
            return next;
        }
        t = next;
    }
    return t;
}

double Bezier::straightParameter(double t0)
{
    const double dx = static_cast<double>(p2.x) - p0.x;
    const double dy = static_cast<double>(p2.y) - p0.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // With the control point halfway the parameter already runs at an even speed; a control
    // point beyond an end turns the curve back over itself, which no length parameter fits.
    if ((ax == 0.0 && ay == 0.0) || length == 0.0) {
        return t0;
    }
    const double along = ((static_cast<double>(p1.x) - p0.x) * dx + (static_cast<double>(p1.y) - p0.y) * dy) / length;
    if (along < 0.0 || along > length) {
        return t0;
    }
    // The distance covered along the line is (length - 2 along) t^2 + 2 along t; this root
    // form stays exact when the quadratic term vanishes.
    const double l = t0 * curveLength;
    const double a = length - 2.0 * along;
    const double b = 2.0 * along;
    const double root = b + std::sqrt(std::max(0.0, b * b + 4.0 * a * l));
    return root > 0.0 ? 2.0 * l / root : 0.0;
}

void Bezier::getAnchorPoint(int i, engine::Vec2& position, double& angle)
{
    // A segment with no samples has no valid index either (and i / step would be 0/0).
    if (i < 0 || i > step || step < 1) {
        position = CurvePoint::kOffBoard;
        angle = 0.0;
        return;
    }
    const double t0 = static_cast<double>(i) / step;
    const double t = straight ? straightParameter(t0) : InvertLength(t0, t0 * curveLength);
    const double u = 1.0 - t;

    position.x = static_cast<float>(u * u * p0.x + 2.0 * t * u * p1.x + t * t * p2.x);
    position.y = static_cast<float>(u * u * p0.y + 2.0 * t * u * p1.y + t * t * p2.y);

    const engine::Vec2 lead{static_cast<float>(u * p1.x + t * p2.x), static_cast<float>(u * p1.y + t * p2.y)};
    const engine::Vec2 trail{static_cast<float>(u * p0.x + t * p1.x), static_cast<float>(u * p0.y + t * p1.y)};
    engine::Vec2 tangent = lead - trail;
    // A control point on top of an end stops the curve there; the line still has a heading.
    if (tangent.lengthSquared() == 0.0f) {
        tangent = p2 - p0;
    }
    angle = std::atan2(static_cast<double>(tangent.y), static_cast<double>(tangent.x)) * 180.0 / board::kPi;
}
