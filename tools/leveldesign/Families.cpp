#include "Families.h"

#include "gameplay/track/Bezier.h"
#include "gameplay/track/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <functional>

using engine::Vec2;

namespace {

constexpr double kTwoPi = 2.0 * Bezier::kPi;
// The shape's body keeps its balls clear of the board edges, of the function-ball panel down
// either side and of the score bar and the pause button along the top.
constexpr float kLeft = 116.0f;
constexpr float kRight = 1164.0f;
constexpr float kBottom = 62.0f;
constexpr float kTop = 606.0f;
// Stretches near the launcher keep this far from it, a little more than the rule asks,
// because smoothing pulls curves inwards.
constexpr float kLauncherRoom = 128.0f;
constexpr float kRowLauncherRoom = 113.0f;
constexpr float kSpiralInnerRoom = 116.0f;
constexpr float kMinLapSpacing = 70.0f;

// Does not clamp t, so the result stays between a and b only while t is within 0 to 1, as the
// sizes and variants are.
float lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// A polyline sampled at most `kStep` apart, so later resampling sees the whole shape.
class Centreline {
public:
    static constexpr float kStep = 2.0f;

    // The first point only starts the line. Later ones are reached in equal pieces: a distance of
    // 5 gives ceil(2.5) = 3 pieces of about 1.67. A repeated point still adds one sample, because
    // at least one piece is made.
    void to(Vec2 p)
    {
        if (_points.empty()) {
            _points.push_back(p);
            return;
        }
        const Vec2 from = _points.back();
        const float d = from.distance(p);
        const int pieces = std::max(1, static_cast<int>(std::ceil(d / kStep)));
        for (int i = 1; i <= pieces; ++i) {
            _points.push_back(from + (p - from) * (static_cast<float>(i) / static_cast<float>(pieces)));
        }
    }
    // Samples a curve given on [0, 1] finely enough that no piece exceeds the step much.
    void curve(const std::function<Vec2(double)>& f, int pieces)
    {
        // Both ends are included, so pieces + 1 values are taken. Each goes through to(), which
        // fills in wherever two neighbours lie further apart than the step.
        for (int i = 0; i <= pieces; ++i) {
            to(f(static_cast<double>(i) / pieces));
        }
    }
    std::vector<Vec2>& points() { return _points; }
    bool empty() const { return _points.empty(); }
    Vec2 back() const { return _points.back(); }

private:
    std::vector<Vec2> _points;
};

// Prepends a straight run-in along the start's backward tangent from off the board.
void addRunIn(std::vector<Vec2>& points)
{
    // The tangent is read from the seventh point, so a very short line is left as it is.
    if (points.size() < 8) {
        return;
    }
    const Vec2 start = points.front();
    // Looking six samples ahead instead of one steadies the direction against rounding in tiny
    // steps.
    const Vec2 back = (start - points[6]).getNormalized();
    std::vector<Vec2> runIn;
    Vec2 p = start;
    // The test comes before the step, so the last point added is the first one that fails it. The
    // count caps the run-in at 4000 units.
    for (int i = 0; i < 2000 && isOnBoard(p, -70.0f); ++i) {
        p += back * Centreline::kStep;
        runIn.push_back(p);
    }
    // The points were gathered going outwards, while the track travels inwards. The start itself
    // is not among them, so it is not doubled where the two parts join.
    std::reverse(runIn.begin(), runIn.end());
    points.insert(points.begin(), runIn.begin(), runIn.end());
}

// Has the period and range of a sine but starts at its lowest point: 0 gives -1, a quarter turn 0
// and a half turn 1. Using floor keeps f within 0 to 1 for negative angles too, which clockwise
// spirals produce.
double triangleWave(double x)
{
    const double f = x / kTwoPi - std::floor(x / kTwoPi);
    return f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f;
}

// Direction on a superellipse of exponent n (2 is a circle; larger is squarer).
Vec2 superDirection(double theta, double n)
{
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    // The power is taken of the absolute value and the sign put back, because a negative base with
    // a fractional exponent gives no number. The result has length 1 only for n = 2: at 45 degrees
    // with n = 7 both parts are about 0.906, which pushes the corners out.
    const double e = 2.0 / n;
    return {static_cast<float>((c < 0 ? -1.0 : 1.0) * std::pow(std::fabs(c), e)),
            static_cast<float>((s < 0 ? -1.0 : 1.0) * std::pow(std::fabs(s), e))};
}

// Room from the centre to the body's edges: how far an oval of stretch sx can reach.
float ovalRoom(Vec2 c, float sx)
{
    // Sideways room is divided by sx because the radius is multiplied by it there. From (640, 355)
    // with sx = 1.8 the limits are 293, 277, 316.7 and 316.7, so the radius may reach 277.
    return std::min({c.y - kBottom, kTop - c.y, (c.x - kLeft) / sx, (kRight - c.x) / sx});
}

// Widens the oval only as far as the sides allow. From (640, 355) the ratio is 570 / 277, about
// 2.06, so a wanted 1.8 is kept; nearer a side the ratio takes over. The centre must lie between
// kBottom and kTop, and wanted must be at least 1 for the clamp to be valid.
float ovalStretch(Vec2 c, float wanted)
{
    const float yRoom = std::min(c.y - kBottom, kTop - c.y);
    const float xRoom = std::min(c.x - kLeft, kRight - c.x);
    return std::clamp(xRoom / yRoom, 1.0f, wanted);
}

// Radii and lap spacing are vertical measures. Along x they are multiplied by the stretch, so laps
// 80 apart above the centre are 144 apart beside it when the stretch is 1.8.
struct Spiral {
    Vec2 centre;
    float stretch = 1.8f;
    double squareness = 2.0;  // superellipse exponent
    float outer = 280.0f;
    float inner = 130.0f;
    float lapSpacing = 80.0f;
    double startAngle = 0.0;
    int direction = 1;                         // 1 counter-clockwise, -1 clockwise
    // Receives the running angle, which is not wrapped at a full turn. Only a function that
    // repeats every full turn lines up from lap to lap.
    std::function<double(double)> modulation;  // radial offset by angle
};

std::vector<Vec2> spiralPath(const Spiral& s)
{
    // The radius loses one lap spacing per turn: (280 - 130) / 80 gives 1.875 turns. The lower
    // limit still leaves a short arc when outer and inner almost meet.
    const double turns = std::max(0.3, static_cast<double>((s.outer - s.inner) / s.lapSpacing));
    Centreline line;
    line.curve(
        [&](double u) {
            const double theta = s.startAngle + s.direction * turns * kTwoPi * u;
            // The radius shrinks evenly with the angle, which keeps the laps equally far apart.
            double r = s.outer + (s.inner - s.outer) * u;
            if (s.modulation) {
                r += s.modulation(theta);
            }
            const Vec2 d = superDirection(theta, s.squareness);
            return s.centre + Vec2(static_cast<float>(d.x * r * s.stretch), static_cast<float>(d.y * r));
        },
        static_cast<int>(turns * 6000));
    std::vector<Vec2> points = std::move(line.points());
    // Has to follow the winding, since the run-in takes its direction from the first points of the
    // curve.
    addRunIn(points);
    return points;
}

// Lanes run along x; `transpose` swaps the axes for columns.
struct Lanes {
    // Half the distance between two neighbours becomes the radius of the turn joining them, so
    // uneven positions give turns of different sizes.
    std::vector<float> across;  // lane positions across, in travel order
    float from = kLeft;         // extent along the lanes
    float to = kRight;
    bool startAtFrom = true;
    // Takes the position on the board and not the distance travelled. Neighbouring lanes run in
    // opposite directions, yet they bend the same way at the same place and so keep their spacing.
    std::function<double(double)> offset;  // sideways offset along a lane
    bool transpose = false;
};

// The tightest turn a lane makes back into the next one. Touching balls on a tighter turn
// overlap on its inside (kMinBallGap), and smoothing tightens a turn a little.
constexpr double kTurnRadius = 56.0;

// How far past a lane's end the turn into a lane `across` away reaches.
float turnReach(float across)
{
    const double h = std::fabs(across) * 0.5;
    if (h >= kTurnRadius) {
        return static_cast<float>(h);
    }
    return static_cast<float>(std::sqrt(4.0 * kTurnRadius * kTurnRadius - (h + kTurnRadius) * (h + kTurnRadius)) +
                              kTurnRadius);
}

// The turn from a lane's end, heading along +x, back into the lane `across` away, heading
// along -x, relative to that end. Lanes at least two turn radii apart meet in a half circle;
// closer lanes swing out into a bulb of the turn radius (an omega), bending away from the
// next lane first, so the turn never tightens with the spacing.
std::vector<Vec2> turnBack(float across)
{
    const double side = across > 0.0f ? 1.0 : -1.0;
    const double h = std::fabs(across) * 0.5;
    std::vector<Vec2> points;
    auto put = [&](double x, double y) { points.push_back({static_cast<float>(x), static_cast<float>(side * y)}); };
    if (h >= kTurnRadius) {
        for (int i = 1; i <= 180; ++i) {
            const double phi = Bezier::kPi * i / 180.0;
            put(h * std::sin(phi), h - h * std::cos(phi));
        }
        return points;
    }
    const double r = kTurnRadius;
    const double c = std::sqrt(4.0 * r * r - (h + r) * (h + r));
    // Where the bend away meets the bulb, as an angle about the bend's centre (0, -r).
    const double meet = std::atan2((h + r) * 0.5, c * 0.5);
    constexpr int kPieces = 90;
    for (int i = 1; i <= kPieces; ++i) {
        const double a = Bezier::kPi * 0.5 + (meet - Bezier::kPi * 0.5) * i / kPieces;
        put(r * std::cos(a), -r + r * std::sin(a));
    }
    // Round the bulb's far side, about (c, h), to the mirror image of that point.
    const double from = std::atan2(-(h + r) * 0.5, -c * 0.5);
    const double sweep = -2.0 * from;
    for (int i = 1; i <= 2 * kPieces; ++i) {
        const double a = from + sweep * i / (2 * kPieces);
        put(c + r * std::cos(a), h + r * std::sin(a));
    }
    for (int i = 1; i <= kPieces; ++i) {
        const double a = -meet + (meet - Bezier::kPi * 0.5) * i / kPieces;
        put(r * std::cos(a), 2.0 * h + r + r * std::sin(a));
    }
    return points;
}

std::vector<Vec2> lanePath(const Lanes& lanes)
{
    Centreline line;
    auto put = [&](double along, double across) {
        const Vec2 p{static_cast<float>(along), static_cast<float>(across)};
        line.to(lanes.transpose ? Vec2(p.y, p.x) : p);
    };
    const float boardAlong = lanes.transpose ? LevelCatalogue::kBoardHeight : LevelCatalogue::kBoardWidth;
    bool forward = lanes.startAtFrom;
    const double firstLaneShelter =
        lanes.across.size() > 2 ? turnReach(lanes.across[2] - lanes.across[1]) + kTurnRadius : 0.0;
    for (std::size_t k = 0; k < lanes.across.size(); ++k) {
        const float y = lanes.across[k];
        // Each lane ends short of the extent by the reach of the turn that follows it.
        const float nextGap = k + 1 < lanes.across.size() ? turnReach(lanes.across[k + 1] - y) : 0.0f;
        const float prevGap = k > 0 ? turnReach(lanes.across[k - 1] - y) : 0.0f;
        float a = forward ? lanes.from + prevGap : lanes.to - prevGap;
        float b = forward ? lanes.to - nextGap : lanes.from + nextGap;
        if (k == 0) {
            a = forward ? -80.0f : boardAlong + 80.0f;
        }
        const float length = std::fabs(b - a);
        const int pieces = std::max(2, static_cast<int>(length / 1.0f));
        for (int i = 0; i <= pieces; ++i) {
            const double x = a + (b - a) * static_cast<double>(i) / pieces;
            // Waves fade out towards the turns and the board edge so lanes meet them head on.
            // The first lane runs past the end where the second turns into the third, so it
            // waves only clear of that turn.
            const double fromStart =
                k == 0 ? (forward ? x - lanes.from : lanes.to - x) - firstLaneShelter : std::fabs(x - a);
            const double fade = std::clamp(std::min(fromStart, std::fabs(x - b)) / 120.0, 0.0, 1.0);
            const double side = lanes.offset ? lanes.offset(x) * fade * fade * (3.0 - 2.0 * fade) : 0.0;
            put(x, y + side);
        }
        if (k + 1 < lanes.across.size()) {
            const double out = forward ? 1.0 : -1.0;
            for (const Vec2& q : turnBack(lanes.across[k + 1] - y)) {
                put(b + out * q.x, y + q.y);
            }
        }
        forward = !forward;
    }
    return std::move(line.points());
}

// Lane positions from one edge to the other, skipping the band around the launcher.
std::vector<float> laneRows(float low, float high, float launcher, float spacing, float room, bool downwards)
{
    // The upper lanes are counted down from the outer edge and the lower ones from the launcher's
    // band, so leftover space falls beside the band above and at the edge below. With edges 62 and
    // 632, launcher 355, room 128 and spacing 100 the rows are 632, 532, 227 and 127. The spacing
    // must be positive or the loops would not end.
    std::vector<float> above;
    for (float y = high; y >= launcher + room; y -= spacing) {
        above.push_back(y);
    }
    std::vector<float> below;
    for (float y = launcher - room; y >= low; y -= spacing) {
        below.push_back(y);
    }
    // Both lists already run from high to low, so joining them gives one downward order that a
    // single reverse turns round.
    std::vector<float> rows = above;
    rows.insert(rows.end(), below.begin(), below.end());
    if (!downwards) {
        std::reverse(rows.begin(), rows.end());
    }
    return rows;
}

std::vector<Vec2> lanesShape(const ShapeParams& p, float sideways, const std::function<double(double)>& offset,
                             bool columns)
{
    const Vec2 c = columns ? Vec2(p.launcher.y, p.launcher.x) : p.launcher;
    const float low = columns ? kLeft : kBottom;
    const float high = columns ? kRight : kTop;
    const float alongLow = columns ? kBottom : kLeft;
    const float alongHigh = columns ? kTop : kRight;
    Lanes lanes;
    lanes.transpose = columns;
    // Rows run past the launcher straight but for their waves, so smoothing pulls them little
    // closer: beside a launcher so high or low that the usual room leaves no row on that side,
    // they keep only the rule's room. Elsewhere rows close to the launcher play harder.
    const float bodyLow = low + sideways;
    const float bodyHigh = high - sideways;
    const auto fits = [&](float room) { return c.y + room + sideways <= bodyHigh && c.y - room - sideways >= bodyLow; };
    const float room = !columns && !fits(kLauncherRoom) && fits(kRowLauncherRoom) ? kRowLauncherRoom : kLauncherRoom;
    lanes.across = laneRows(bodyLow, bodyHigh, c.y, p.spacing, room + sideways, !p.mirrorY);
    // Shorter tracks use shorter lanes, kept around the launcher.
    const float full = alongHigh - alongLow;
    const float length = full * lerp(0.45f, 1.0f, p.size);
    const float centre = std::clamp(c.x, alongLow + length * 0.5f, alongHigh - length * 0.5f);
    lanes.from = centre - length * 0.5f;
    lanes.to = centre + length * 0.5f;
    // Rows come in from the side away from the function-ball panel, which fills the other.
    lanes.startAtFrom = columns ? !p.mirrorX : !p.panelLeft;
    lanes.offset = offset;
    return lanePath(lanes);
}

std::vector<Vec2> spiralShape(const ShapeParams& p, double squareness, const std::function<double(double)>& modulation,
                              float modulationRoom, float wantedStretch)
{
    Spiral s;
    s.centre = p.launcher;
    s.stretch = ovalStretch(p.launcher, wantedStretch);
    s.squareness = squareness;
    // Square corners bring the steps of a modulation closer across laps.
    // Smoothing draws neighbouring laps a few units closer than they are laid out, more
    // than it draws lanes together.
    s.lapSpacing = std::max(p.spacing, kMinLapSpacing) + (squareness > 2.0 ? modulationRoom : 0.0f);
    // The innermost lap runs round the launcher, where smoothing pushes curves out, not in.
    s.inner = kSpiralInnerRoom + modulationRoom;
    const float room = ovalRoom(p.launcher, s.stretch) - modulationRoom;
    s.outer = lerp(s.inner + p.spacing, room, p.size);
    s.direction = p.mirrorX ? -1 : 1;
    s.startAngle = std::floor(p.variant[0] * 4.0f) * Bezier::kPi * 0.5 + (p.mirrorY ? Bezier::kPi : 0.0);
    s.modulation = modulation;
    return spiralPath(s);
}

// Two rows of hairpins, above and below the launcher, joined down one side.
std::vector<Vec2> combs(const ShapeParams& p)
{
    const Vec2 c = p.launcher;
    // Half the column spacing, so that each half circle ends exactly on the next column.
    const float r = p.spacing * 0.5f;
    const float width = (kRight - kLeft) * lerp(0.4f, 1.0f, p.size);
    const float left = std::clamp(c.x - width * 0.5f, kLeft, kRight - width);
    // One more column than there are gaps: a width of 1140 with spacing 100 gives 11 gaps and 12
    // columns, which the odd rule then cuts to 11.
    int columns = static_cast<int>(width / p.spacing) + 1;
    if (columns % 2 == 0) {
        --columns;  // an odd count leaves the upper row at its bottom, ready to go down
    }
    std::vector<float> xs;
    for (int i = 0; i < columns; ++i) {
        xs.push_back(left + p.spacing * static_cast<float>(i));
    }
    if (p.mirrorX) {
        for (float& x : xs) {
            // Reflects about the middle of the body, so 70 becomes 1210. The order of travel is
            // kept and now runs from right to left.
            x = kLeft + kRight - x;
        }
    }
    const float upperLow = c.y + kLauncherRoom;
    const float lowerHigh = c.y - kLauncherRoom;
    Centreline line;
    // Enters from above, in line with the first column, so the first stroke down is also the
    // run-in.
    line.to({xs.front(), LevelCatalogue::kBoardHeight + 80.0f});
    // Draws one row, starting downwards in the first column of the order. The line must already
    // stand above that column.
    auto row = [&](const std::vector<float>& order, float low, float high) {
        bool down = true;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const float x = order[i];
            const bool last = i + 1 == order.size();
            // Strokes stop one radius short, since the half circle that follows bulges by r and
            // just reaches the limit. The last stroke has no turn and goes all the way to low.
            const float end = down ? low + (last ? 0.0f : r) : high - r;
            line.to({x, end});
            if (last) {
                break;
            }
            const float cx = (x + order[i + 1]) * 0.5f;
            const float cy = end;
            // Makes the arc run from the current column to the next one in either direction of
            // travel, which the lower row needs because it goes back the other way.
            const float sign = order[i + 1] > x ? 1.0f : -1.0f;
            for (int k = 1; k <= 90; ++k) {
                const double phi = Bezier::kPi * k / 90.0;
                const float dy = static_cast<float>(std::sin(phi)) * r;
                line.to({cx - sign * static_cast<float>(std::cos(phi)) * r, down ? cy - dy : cy + dy});
            }
            down = !down;
        }
    };
    row(xs, upperLow, kTop);
    // The upper row ends in the last column. Reversing the order lets the track drop straight down
    // there, past the launcher's height, and return through the same columns below.
    std::vector<float> back(xs.rbegin(), xs.rend());
    line.to({back.front(), lowerHigh});
    row(back, kBottom, lowerHigh);
    return std::move(line.points());
}

}  // namespace

Family familyOfLevel(int level)
{
    // Every theme's tracks are long enough to give a person time to read the board, so only
    // families that can carry that much track without crowding it are used. Spirals around the
    // launcher leave most of the chain in plain view and come early; lanes that hide one
    // stretch behind another, and sharp teeth, come late, and meanders, with long lanes packed
    // tight around the launcher, last.
    static constexpr Family byTheme[] = {
        Family::Meanders, Family::Spiral, Family::SquareSpiral, Family::Cascades, Family::Cascades, Family::Cascades,
        Family::Cascades, Family::Thorns, Family::Thorns,       Family::Thorns,   Family::Meanders,
    };
    return byTheme[LevelCatalogue::themeOfLevel(level) - 1];
}

// Returns string literals, so the pointer stays valid for the whole run. The question mark is
// reached only by a value outside the enumeration.
const char* familyName(Family family)
{
    switch (family) {
        case Family::Meanders:
            return "meanders";
        case Family::Serpentine:
            return "serpentine";
        case Family::Spiral:
            return "spiral";
        case Family::ZigZag:
            return "zig-zag";
        case Family::Petals:
            return "petals";
        case Family::Combs:
            return "combs";
        case Family::Columns:
            return "columns";
        case Family::SquareSpiral:
            return "square spiral";
        case Family::Cascades:
            return "cascades";
        case Family::SawSpiral:
            return "saw spiral";
        case Family::Thorns:
            return "thorns";
    }
    return "?";
}

std::vector<Vec2> shapeCentreline(Family family, const ShapeParams& p)
{
    const double phase = p.variant[2] * kTwoPi;
    switch (family) {
        case Family::Meanders: {
            const double wave = 380.0 + p.variant[1] * 160.0;
            // Lanes wave in step, so where they slope they come closer than their spacing:
            // close lanes wave less, keeping 65 units across.
            const double across = std::min(1.0, 65.0 / p.spacing);
            const double amplitude = std::min(36.0, std::sqrt(1.0 / (across * across) - 1.0) * wave / kTwoPi);
            return lanesShape(
                p, 36.0f, [=](double x) { return amplitude * std::sin(kTwoPi * x / wave + phase); }, false);
        }
        case Family::Serpentine:
            return lanesShape(p, 0.0f, {}, false);
        case Family::Columns:
            return lanesShape(p, 0.0f, {}, true);
        case Family::ZigZag: {
            const double amplitude = 0.5 * p.spacing;
            const double period = 150.0 + p.variant[1] * 60.0;
            return lanesShape(
                p, static_cast<float>(amplitude),
                [=](double x) { return amplitude * triangleWave(kTwoPi * x / period + phase); }, false);
        }
        case Family::Spiral:
            return spiralShape(p, 2.0, {}, 0.0f, 2.2f);
        case Family::SquareSpiral:
            return spiralShape(p, 5.0, {}, 0.0f, 2.1f);
        case Family::Petals: {
            const double lobes = 5.0 + std::floor(p.variant[1] * 3.0);
            const double amplitude = 0.3 * p.spacing;
            return spiralShape(
                p, 2.0, [=](double theta) { return amplitude * std::sin(lobes * theta + phase); },
                static_cast<float>(amplitude), 1.8f);
        }
        case Family::SawSpiral: {
            const double teeth = 9.0 + std::floor(p.variant[1] * 4.0);
            const double amplitude = 0.22 * p.spacing;
            return spiralShape(
                p, 2.0, [=](double theta) { return amplitude * triangleWave(teeth * theta + phase); },
                static_cast<float>(amplitude), 1.8f);
        }
        case Family::Thorns: {
            // Teeth no steeper than 36 degrees from the lane: a sharper tip bends tighter than
            // touching balls can follow.
            const double period = 130.0 + p.variant[1] * 50.0;
            const double amplitude = std::min(0.45 * p.spacing, 0.18 * period);
            return lanesShape(
                p, static_cast<float>(amplitude),
                [=](double y) { return amplitude * triangleWave(kTwoPi * y / period + phase); }, true);
        }
        case Family::Combs:
            return combs(p);
        case Family::Cascades: {
            const double wave = 220.0 + p.variant[1] * 100.0;
            return lanesShape(
                p, 26.0f, [=](double y) { return 26.0 * std::sin(kTwoPi * y / wave + phase); }, true);
        }
    }
    return {};
}

Vec2 familyLauncher(Family family, const float variant[4])
{
    switch (family) {
        case Family::Meanders:
        case Family::Serpentine:
        case Family::ZigZag:
            return {lerp(420.0f, 860.0f, variant[3]), lerp(310.0f, 400.0f, variant[2])};
        case Family::Columns:
        case Family::Cascades:
        case Family::Thorns:
            return {lerp(560.0f, 720.0f, variant[3]), lerp(320.0f, 390.0f, variant[2])};
        default:
            // Spirals grow out to the body's edges, so they wind most about its middle.
            return {lerp(620.0f, 660.0f, variant[3]), lerp(328.0f, 342.0f, variant[2])};
    }
}

bool familyMatches(Family family, const TrackMetrics& m, std::string& why)
{
    // Keeps only the first reason. The checks are joined with &&, so later ones are not even run
    // once one has failed.
    auto need = [&](bool ok, const char* what) {
        if (!ok && why.empty()) {
            why = what;
        }
        return ok;
    };
    // Cleared first so that a reason left from an earlier call cannot hide the new one, and so
    // that it is empty after a match.
    why.clear();
    switch (family) {
        case Family::Meanders:
            return need(m.bends >= 3, "fewer than 3 sweeps") &&
                   need(m.launcherWindingNet < 1.0, "winds around the launcher");
        case Family::Serpentine:
            return need(m.hairpins >= 3, "fewer than 3 turn-backs") &&
                   need(m.verticalShare < 0.4f, "lanes are not horizontal");
        case Family::Columns:
            return need(m.hairpins >= 3, "fewer than 3 turn-backs") &&
                   need(m.verticalShare > 0.6f, "lanes are not vertical");
        case Family::ZigZag:
            return need(m.sharpTurns >= 10, "fewer than 10 sharp turns") &&
                   need(m.bends >= 8, "teeth do not alternate");
        case Family::Spiral:
            // Net winding shows that the track circles the launcher, while the limit on bends
            // rules out one that also swings back the other way.
            return need(m.launcherWindingNet >= 1.2, "winds less than 1.2 times around the launcher") &&
                   need(m.bends <= 2, "turns both ways");
        case Family::SquareSpiral:
            return need(m.launcherWindingNet >= 1.0, "winds less than once around the launcher") &&
                   need(m.straightShare > 0.3f, "sides are not straight");
        case Family::Petals:
            return need(m.launcherWindingNet >= 1.0, "winds less than once around the launcher") &&
                   need(m.bends >= 6, "no petals");
        case Family::SawSpiral:
            return need(m.launcherWindingNet >= 0.9, "winds less than once around the launcher") &&
                   need(m.sharpTurns >= 8, "no teeth");
        case Family::Thorns:
            return need(m.sharpTurns >= 10, "fewer than 10 sharp turns") &&
                   need(m.verticalShare > 0.5f, "lanes are not vertical");
        case Family::Combs:
            return need(m.hairpins >= 6, "fewer than 6 hairpins") &&
                   need(m.verticalShare > 0.5f, "teeth are not vertical");
        case Family::Cascades:
            return need(m.hairpins >= 3, "fewer than 3 turn-backs") &&
                   need(m.verticalShare > 0.55f, "lanes are not vertical") && need(m.bends >= 12, "lanes do not wave");
    }
    return false;
}
