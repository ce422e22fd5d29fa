// What the game relies on beyond the names: sizes and spots it places things by, pictures it
// tints, the colours, the rolling, the hole on every board, and sounds that loop and match.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Manifest.h"
#include "gameplay/track/LevelCatalogue.h"

namespace {

// Checks the plain asset pack, and its copy at twice the pixels under "2x", for what the game
// relies on. Loose pictures are decoded straight into a Picture, while sheet frames come from one
// shared Frames object that parses the sheets on first use and rebuilds each frame at its source
// size. The tests then measure those pixels: sizes, differences between states, mean colours,
// single points and seams. A picture that can't be loaded comes back empty, with width 0, and it
// is up to each test to notice that. Sounds go through a fixture that opens the mixer once for its
// tests and hands out plain sample arrays.
const std::filesystem::path kRoot = GLINTRAIL_PLAIN_ASSET_ROOT;

// A decoded picture with straight alpha.
struct Picture {
    int width = 0;
    int height = 0;
    // Row by row from the top, width * height entries with no padding between rows.
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB

    // Does no range check, so callers first make sure that x is in 0..width-1 and y in
    // 0..height-1.
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    static int alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
    static int red(std::uint32_t p) { return static_cast<int>((p >> 16) & 255); }
    static int green(std::uint32_t p) { return static_cast<int>((p >> 8) & 255); }
    static int blue(std::uint32_t p) { return static_cast<int>(p & 255); }
};

// Copies the pixels out, so the result doesn't depend on the surface, which stays the caller's to
// free. A null surface gives an empty picture.
Picture fromSurface(SDL_Surface* loaded, const SDL_Rect* part = nullptr)
{
    Picture picture;
    if (!loaded)
        return picture;
    // One fixed format lets the channel helpers shift by known amounts; pictures without alpha,
    // such as JPEG, come out with alpha 255.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    const SDL_Rect r = part ? *part : whole;
    picture.width = r.w;
    picture.height = r.h;
    for (int y = r.y; y < r.y + r.h; ++y) {
        // The pitch is in bytes and may include padding at the end of a row, so the row is found
        // through a byte pointer before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface->pixels) +
                                                                 y * surface->pitch);
        picture.pixels.insert(picture.pixels.end(), row + r.x, row + r.x + r.w);
    }
    SDL_FreeSurface(surface);
    return picture;
}

// The name is relative to the pack's root, and may start with "2x/" for the sharp pack. A file
// that fails to load shows only as width 0.
Picture loadFile(const std::string& name)
{
    SDL_Surface* surface = IMG_Load((kRoot / name).c_str());
    Picture picture = fromSurface(surface);
    if (surface)
        SDL_FreeSurface(surface);
    return picture;
}

// Frames by name across the five sheets, read straight from their .plist and texture.
class Frames {
public:
    Frames()
    {
        for (const std::string& sheet : assettest::namesOfKind("sheets"))
            read(sheet);
    }
    // The picture as the game shows it: the stored part put back where its offset says, in a
    // transparent picture of the frame's source size.
    Picture get(const std::string& name) const
    {
        // An unknown name gives an empty picture here, while openSide and textureOf throw on one.
        const auto it = _frames.find(name);
        if (it == _frames.end())
            return {};
        const Picture& texture = _textures.at(it->second.texture);
        const Where& where = it->second;
        const SDL_Rect& r = where.rect;
        Picture picture;
        // The offset runs from the centre of the source picture to the centre of the stored part,
        // with y up, hence the minus for the top. A 40 x 30 part of a 56 x 56 source with offset
        // {3,5} lands at left (56 - 40) / 2 + 3 = 11 and top (56 - 30) / 2 - 5 = 8.
        const int left = (where.sourceWidth - r.w) / 2 + where.offsetX;
        const int top = (where.sourceHeight - r.h) / 2 - where.offsetY;
        // A part that reaches outside its texture or its source picture gives an empty picture, so
        // the copy below never leaves either buffer. It also covers a texture that failed to load,
        // whose size is 0.
        if (r.x < 0 || r.y < 0 || r.x + r.w > texture.width || r.y + r.h > texture.height || left < 0 || top < 0 ||
            left + r.w > where.sourceWidth || top + r.h > where.sourceHeight)
            return picture;
        picture.width = where.sourceWidth;
        picture.height = where.sourceHeight;
        // Zero is a fully transparent pixel, so whatever the stored part doesn't cover stays
        // clear.
        picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
        for (int y = 0; y < r.h; ++y) {
            const auto row = texture.pixels.begin() + static_cast<std::ptrdiff_t>(r.y + y) * texture.width + r.x;
            std::copy(row, row + r.w,
                      picture.pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * picture.width + left);
        }
        return picture;
    }
    // A frame's stored part: transparent along every side where its picture goes on, in the
    // plain texture and in the sharp one at twice the pixels, so filtering at the quad's edge
    // reads what it read before the margins were left out. Empty when it is; else the side.
    std::string openSide(const std::string& name, const Picture& sharpTexture) const
    {
        const Where& where = _frames.at(name);
        const SDL_Rect& r = where.rect;
        const int left = (where.sourceWidth - r.w) / 2 + where.offsetX;
        const int top = (where.sourceHeight - r.h) / 2 - where.offsetY;
        const Picture& plainTexture = _textures.at(where.texture);
        // The same plist rectangle is used for both textures, scaled by k pixels a unit: x 10 and
        // width 20 cover columns 10..29 in the plain texture and 20..59 in the sharp one. The
        // sharp sheet must therefore keep the plain sheet's layout.
        for (const auto& [texture, k] : {std::pair{&plainTexture, 1}, std::pair{&sharpTexture, 2}}) {
            // The far edges x1 and y1 are not included.
            const auto clear = [&](int x0, int y0, int x1, int y1) {
                for (int y = y0; y < y1; ++y) {
                    for (int x = x0; x < x1; ++x) {
                        if (Picture::alpha(texture->at(x, y)) != 0)
                            return false;
                    }
                }
                return true;
            };
            const int x0 = r.x * k, y0 = r.y * k, x1 = (r.x + r.w) * k, y1 = (r.y + r.h) * k;
            // Has to come before the strips are tested, because at() doesn't check its range.
            if (texture->width < x1 || texture->height < y1)
                return "outside the texture";
            // A strip is k pixels thick, one unit in either texture. It is tested only where the
            // source picture goes on past the stored part; a part flush with that side of its
            // source may be opaque right up to it.
            if (left > 0 && !clear(x0, y0, x0 + k, y1))
                return "left";
            if (top > 0 && !clear(x0, y0, x1, y0 + k))
                return "top";
            if (left + r.w < where.sourceWidth && !clear(x1 - k, y0, x1, y1))
                return "right";
            if (top + r.h < where.sourceHeight && !clear(x0, y1 - k, x1, y1))
                return "bottom";
        }
        return "";
    }
    std::string textureOf(const std::string& name) const { return _frames.at(name).texture; }
    // In alphabetical order, since the map is sorted by name.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& [name, where] : _frames)
            out.push_back(name);
        return out;
    }

private:
    struct Where {
        // Key into _textures, which is also the file name relative to the pack's root.
        std::string texture;
        // The stored part in pixels of the plain texture, y down.
        SDL_Rect rect;
        int offsetX = 0;  // y up
        int offsetY = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
    };
    // Kept apart from the constructor because ASSERT_TRUE returns from the function it stands in,
    // which a constructor doesn't allow. A sheet that can't be opened fails the running test, and
    // the other sheets are still read.
    void read(const std::string& sheet)
    {
        FILE* file = std::fopen((kRoot / sheet).c_str(), "rb");
        ASSERT_TRUE(file) << sheet;
        std::string text;
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
        // The texture is found by swapping the sheet's extension for .png, not by reading a name
        // from the plist.
        const std::string texture = sheet.substr(0, sheet.rfind('.')) + ".png";
        _textures[texture] = loadFile(texture);
        // Frames are written as <key>name</key><dict><key>frame</key><string>{{x,y},{w,h}}</string>,
        // then "offset", "rotated", "sourceColorRect" and "sourceSize".
        const auto valueAfter = [&text](const char* key, std::size_t from) {
            return text.c_str() + text.find("<string>", text.find(key, from)) + 8;
        };
        // The ++at steps past the start of the match, or the next search would find the same key
        // again.
        for (std::size_t at = 0; (at = text.find("<key>frame</key>", at)) != std::string::npos; ++at) {
            // Walks backwards from the "frame" key to the <dict> that holds it, then to the end of
            // the key before that dict, which is the frame's name. This needs no nested dict to
            // stand between the opening of the frame's dict and its "frame" key.
            const std::size_t nameEnd = text.rfind("</key>", text.rfind("<dict>", at));
            const std::size_t nameStart = text.rfind("<key>", nameEnd) + 5;
            Where where{texture, {}};
            SDL_Rect& r = where.rect;
            std::sscanf(valueAfter("<key>frame</key>", at), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h);
            std::sscanf(valueAfter("<key>offset</key>", at), "{%d,%d}", &where.offsetX, &where.offsetY);
            std::sscanf(valueAfter("<key>sourceSize</key>", at), "{%d,%d}", &where.sourceWidth, &where.sourceHeight);
            // If two sheets hold a frame of the same name, the one read later replaces the
            // earlier.
            _frames[text.substr(nameStart, nameEnd - nameStart)] = where;
        }
    }
    std::map<std::string, Where> _frames;
    std::map<std::string, Picture> _textures;
};

const Frames& frames()
{
    // Built on the first call and not at program start, so a sheet that can't be read is reported
    // inside a running test. Later tests in the same process share the result and don't read the
    // sheets again.
    static const Frames all;
    return all;
}

// Mean colour of the opaque part.
struct Mean {
    double r = 0, g = 0, b = 0;
};
// Each pixel counts by its alpha: one opaque pixel of red 240 beside a transparent one of red 0
// gives 240, not 120. An empty or wholly transparent picture gives black, which fails the tests
// that ask for light colours.
Mean meanColour(const Picture& p)
{
    Mean m;
    double weight = 0;
    for (std::uint32_t px : p.pixels) {
        const double a = Picture::alpha(px) / 255.0;
        m.r += Picture::red(px) * a;
        m.g += Picture::green(px) * a;
        m.b += Picture::blue(px) * a;
        weight += a;
    }
    if (weight > 0)
        m = {m.r / weight, m.g / weight, m.b / weight};
    return m;
}

// Adds up colour differences only; alpha plays no part. Just the pixels both pictures have are
// compared, so against an empty picture the result is 0, and a check for "more than 0" also fails
// on a missing frame.
double difference(const Picture& a, const Picture& b)
{
    double sum = 0;
    for (std::size_t i = 0; i < std::min(a.pixels.size(), b.pixels.size()); ++i) {
        sum += std::abs(Picture::red(a.pixels[i]) - Picture::red(b.pixels[i])) +
               std::abs(Picture::green(a.pixels[i]) - Picture::green(b.pixels[i])) +
               std::abs(Picture::blue(a.pixels[i]) - Picture::blue(b.pixels[i]));
    }
    return sum;
}

std::string twoDigits(int n)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

TEST(PackPictures, SizesTheGamePlacesThingsBy)
{
    struct Case {
        std::string prefix;  // every frame or file whose name starts with this
        bool isFrame;
        int width;   // exact, or 0 for any
        int height;  // exact, or 0 for any
        // Upper limit of the width, or 0 for none.
        int maxWidth;
    };
    const Case cases[] = {
        {"b0", true, 56, 56, 0},  // colour balls and their power-up variants
        {"fb", true, 56, 56, 0},  // colourless power-up balls
        {"balltail.png", true, 56, 56, 0},
        {"number/default/", true, 0, 0, 16},  // digits 16 apart
        {"number0.png", true, 0, 0, 20},      // digits 20 apart
        {"number9.png", true, 0, 0, 20},
        // Full-screen pictures with a title or a track: the 1280 x 720 design area and 160 x 120
        // of scenery round it, so windows from 4:3 to 20:9 show the scene going on.
        {"welcomebg.png", true, 1600, 960, 0},
        {"welcomebg2.jpg", true, 1280, 720, 0},  // sky and land, continued by mirrored copies
        {"bg/", false, 1600, 960, 0},
        {"selectlevel.jpg", false, 1600, 960, 0},
        {"fog.png", false, 720, 0, 0},  // two copies join every 1440 units at scale 2
        {"ExplosionFrame.png", false, 256, 256, 0},
        {"card/lv", false, 0, 0, 352},  // cards stand 353 apart
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const std::string& name : c.isFrame ? frames().names() : assettest::namesOfKind("files")) {
            // Looking back from position 0 can match only at the start, so this is a plain "starts
            // with" test. A full file name in the table works as its own prefix.
            if (name.rfind(c.prefix, 0) == 0)
                names.push_back(name);
        }
        // Without this, a prefix that matched nothing would pass with no picture looked at.
        ASSERT_FALSE(names.empty()) << c.prefix;
        for (const std::string& name : names) {
            const Picture p = c.isFrame ? frames().get(name) : loadFile(name);
            if (c.width) {
                EXPECT_EQ(p.width, c.width) << name;
            }
            if (c.height) {
                EXPECT_EQ(p.height, c.height) << name;
            }
            if (c.maxWidth) {
                EXPECT_LE(p.width, c.maxWidth) << name;
            }
        }
    }
}

// A picture of the sharp pack brought down to one pixel a unit, against the plain one: the mean
// difference of the colours (weighted by alpha) over the worst square of 32 x 32 units, 0 for
// the same picture and 1 at worst, so a part drawn at the wrong size shows however small.
double sharpAgainstPlain(const Picture& plain, const Picture& sharp)
{
    // In units of the plain picture. Tiles at the right and bottom edges may be cut short: a width
    // of 720 gives 22 whole tiles and one of 16, which is why the pixels are counted.
    constexpr int kTile = 32;
    double worst = 0;
    for (int top = 0; top < plain.height; top += kTile) {
        for (int left = 0; left < plain.width; left += kTile) {
            double sum = 0;
            int count = 0;
            for (int y = top; y < std::min(top + kTile, plain.height); ++y) {
                for (int x = left; x < std::min(left + kTile, plain.width); ++x) {
                    // Alpha, red, green and blue averaged over 2 x 2 sharp pixels, the colours
                    // already multiplied by alpha so that colour hidden under transparent pixels
                    // doesn't count. Two opaque pixels and two clear ones give an alpha of 127.5.
                    double down[4] = {0, 0, 0, 0};
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) {
                            // Stays in range only if the sharp picture is at least twice the plain
                            // one both ways, which the caller asserts first.
                            const std::uint32_t q = sharp.at(2 * x + dx, 2 * y + dy);
                            const double a = Picture::alpha(q) / 255.0;
                            down[0] += a * 255 / 4;
                            down[1] += Picture::red(q) * a / 4;
                            down[2] += Picture::green(q) * a / 4;
                            down[3] += Picture::blue(q) * a / 4;
                        }
                    }
                    const std::uint32_t p = plain.at(x, y);
                    const double a = Picture::alpha(p) / 255.0;
                    sum += std::abs(down[0] - a * 255) + std::abs(down[1] - Picture::red(p) * a) +
                           std::abs(down[2] - Picture::green(p) * a) + std::abs(down[3] - Picture::blue(p) * a);
                    ++count;
                }
            }
            // Four channels of at most 255 each bring the result to 0..1. A tile that is opaque
            // white in one picture and clear in the other gives 1020 / 1020 = 1; opaque white
            // against opaque black gives 765 / 1020 = 0.75, as alpha agrees.
            worst = std::max(worst, sum / (4.0 * 255.0 * count));
        }
    }
    return worst;
}

TEST(PackPictures, TheSharpPackShowsThePlainPicturesAtTwiceThePixels)
{
    std::size_t compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRoot / "2x")) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".png" && extension != ".jpg"))
            continue;
        // The name below "2x" is also the plain picture's name. For a board such as
        // "bg/bglv21.jpg" the number starts after 7 characters; 21 % 10 is 1, so that one is
        // compared.
        const std::string name = std::filesystem::relative(entry.path(), kRoot / "2x").string();
        // The boards are drawn alike, one theme after another: the first of each ten stands for them.
        if (name.rfind("bg/bglv", 0) == 0 && std::atoi(name.c_str() + 7) % 10 != 1)
            continue;
        const Picture plain = loadFile(name);
        const Picture sharp = loadFile("2x/" + name);
        ASSERT_GT(plain.width, 0) << name;
        // These must be ASSERTs: going on after a wrong size would let the comparison read past
        // the end of the pixels.
        ASSERT_EQ(sharp.width, plain.width * 2) << name;
        ASSERT_EQ(sharp.height, plain.height * 2) << name;
        // Edges drawn finer differ up to about 0.02; a ball pasted at twice its size, 0.75.
        EXPECT_LT(sharpAgainstPlain(plain, sharp), 0.1) << name;
        ++compared;
    }
    // Keeps the test from passing when the directory walk finds few pictures or none.
    EXPECT_GT(compared, 100u);
}

TEST(PackPictures, FogJoinsItsOwnCopy)
{
    // Two copies stand side by side: the last column must lead into the first as smoothly as
    // any column leads into the next.
    const Picture fog = loadFile("fog.png");
    ASSERT_GT(fog.width, 2);
    // Mean change of alpha between two columns, in steps of 0..255. Colour is not compared.
    const auto columnStep = [&](int a, int b) {
        double sum = 0;
        for (int y = 0; y < fog.height; ++y)
            sum += std::abs(Picture::alpha(fog.at(a, y)) - Picture::alpha(fog.at(b, y)));
        return sum / fog.height;
    };
    double typical = 0;
    for (int x = 1; x < fog.width; ++x)
        typical += columnStep(x - 1, x);
    typical /= fog.width - 1;
    // A typical step of 2 allows 7 at the seam. The added 1.0 leaves room when the fog is nearly
    // flat and the typical step is close to 0.
    EXPECT_LT(columnStep(fog.width - 1, 0), typical * 3 + 1.0);
}

TEST(PackPictures, TrimmedFramesKeepATransparentUnitWhereTheirPictureGoesOn)
{
    // Many frames share a texture, so each sharp one is decoded once and kept.
    std::map<std::string, Picture> sharp;
    std::vector<std::string> open;
    for (const std::string& name : frames().names()) {
        const std::string texture = frames().textureOf(name);
        if (!sharp.contains(texture))
            sharp[texture] = loadFile("2x/" + texture);
        ASSERT_GT(sharp[texture].width, 0) << texture;
        // Failures are gathered instead of stopping at the first, so one run names every frame to
        // correct and the side that is open.
        if (const std::string side = frames().openSide(name, sharp[texture]); !side.empty())
            open.push_back(name + " (" + side + ")");
    }
    EXPECT_TRUE(open.empty()) << assettest::joined(open);
}

TEST(PackPictures, ButtonStatesShareTheirSize)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"resume1.png", "resume2.png"},
        {"restart1.png", "restart2.png"},
        {"pausemenubtn1.png", "pausemenubtn2.png"},
        {"pausethemesbtn1.png", "pausethemesbtn2.png"},
        {"shopbtn1.png", "shopbtn2.png"},
        {"pausesoundon1.png", "pausesoundoff2.png"},
        {"pausemusicon1.png", "pausemusicoff2.png"},
        {"pausemorebtn1.png", "pausemorebtn2.png"},
        {"gamewinnext1.png", "gamewinnext2.png"},
        {"replay.png", "replay2.png"},
        {"playbtn1.png", "playbtn2.png"},
        {"moregamesbtn1.png", "moregamesbtn2.png"},
        {"buttonshop.png", "buttonshoppressed.png"},
        {"musicsnd1.png", "musicsnd2_pressed.png"},
        {"sndsndbtn1.png", "sndsndbtn2_pressed.png"},
        {"pausebtn1.png", "pausebtn2.png"},
        {"shop/buttoncoin15.png", "shop/buttoncoin25pressed.png"},
        {"shop/buttonclose.png", "shop/buttonclosepressed.png"},
        {"themeSelect/leftbtn1.png", "themeSelect/rightbtn2.png"},
        {"themeSelect/sebackbtn1.png", "themeSelect/sebackbtn2.png"},
        {"giftbox.png", "giftboxopen5.png"},
        {"coin/1.png", "coin/8.png"},
    };
    for (const auto& [normal, pressed] : pairs) {
        const Picture a = frames().get(normal);
        const Picture b = frames().get(pressed);
        EXPECT_GT(a.width, 0) << normal;
        EXPECT_EQ(a.width, b.width) << normal << " / " << pressed;
        EXPECT_EQ(a.height, b.height) << normal << " / " << pressed;
        EXPECT_GT(difference(a, b), 0.0) << pressed << " looks the same as " << normal;
    }
}

TEST(PackPictures, LauncherLeavesItsBallSpotsOpen)
{
    const Picture launcher = frames().get("shooter.png");
    ASSERT_GT(launcher.width, 0);
    const int cx = launcher.width / 2;
    const int cy = launcher.height / 2;
    EXPECT_EQ(Picture::alpha(launcher.at(cx, cy)), 0) << "pivot, where the next ball sits";
    // Picture rows run downwards, so "ahead" of the pivot is towards the bottom of the picture.
    EXPECT_EQ(Picture::alpha(launcher.at(cx, cy + 50)), 0) << "50 ahead, where the loaded ball sits";
    // A ball 56 wide reaches 28 to either side, so 20 is still inside it, while the 36 tested
    // below is beyond it.
    EXPECT_EQ(Picture::alpha(launcher.at(cx + 20, cy + 50)), 0) << "the loaded ball is 56 wide";
    EXPECT_GT(Picture::alpha(launcher.at(cx + 36, cy)), 200) << "the barrel itself is solid";
}

TEST(PackPictures, TintedPicturesArePaintedLight)
{
    const char* tinted[] = {"pause.png", "bomb.png",  "backward.png", "lightning.png", "clear.png",  "slowdown.png",
                            "aim.png",   "arrow.png", "aimline.png",  "light1.png",    "light6.png", "sandcloud.png"};
    for (const char* name : tinted) {
        const Mean m = meanColour(frames().get(name));
        // The weakest channel decides: a mean of 250, 250, 180 fails although it looks bright.
        // Where a tint multiplies the colours it can only darken them, so a channel weak in the
        // picture would stay weak under any tint.
        EXPECT_GT(std::min({m.r, m.g, m.b}), 190.0) << name;
    }
    // These are loose files, not sheet frames, so they are loaded directly.
    for (const char* name : {"Light.png", "rain.png", "1.png"}) {
        const Mean m = meanColour(loadFile(name));
        EXPECT_GT(std::min({m.r, m.g, m.b}), 190.0) << name;
    }
}

TEST(PackPictures, BallsWearTheirTintAndRollForward)
{
    // Red, green and blue for ball colours 1 to 7, in that order; colour c uses row c - 1.
    const int tints[7][3] = {{78, 220, 227}, {39, 241, 104}, {243, 34, 255}, {238, 255, 26},
                             {255, 34, 119}, {29, 66, 234},  {227, 171, 62}};
    for (int c = 1; c <= 7; ++c) {
        const std::string stem = "b0" + std::to_string(c);
        const Mean m = meanColour(frames().get(stem + "01.png"));
        const int* t = tints[c - 1];
        // The limit is on the three channels together, about 50 each. For the first tint, a mean
        // of 100, 200, 200 is off by 22 + 20 + 27 = 69 and passes.
        EXPECT_LT(std::abs(m.r - t[0]) + std::abs(m.g - t[1]) + std::abs(m.b - t[2]), 150.0) << stem << "01.png";
        // Every frame differs from the one before, and the last leads back into the first.
        for (int f = 2; f <= 48; ++f) {
            // Catches a frame stored twice in a row, and a missing one too, since comparing with
            // an empty picture gives 0.
            EXPECT_GT(
                difference(frames().get(stem + twoDigits(f) + ".png"), frames().get(stem + twoDigits(f - 1) + ".png")),
                0.0)
                << stem << twoDigits(f);
        }
        const Picture first = frames().get(stem + "01.png");
        // Frame 13 is 12 steps from the first, a quarter of the 48, while frame 48 is one step
        // before the cycle starts again. If the cycle closes, the last frame is the nearer of the
        // two.
        EXPECT_LT(difference(frames().get(stem + "48.png"), first), difference(frames().get(stem + "13.png"), first))
            << stem;
    }
}

TEST(PackPictures, EveryBoardShowsItsHoleAtTheTrackEnd)
{
    for (int level = 1; level <= LevelCatalogue::kLevelCount; ++level) {
        std::vector<CurvePoint> track;
        LevelCatalogue::buildLevelTrack(level, track);
        ASSERT_FALSE(track.empty()) << level;
        // Boards up to level 80 are JPEG files, those after it PNG.
        const std::string name = "bg/bglv" + std::to_string(level) + (level <= 80 ? ".jpg" : ".png");
        const Picture board = loadFile(name);
        // Also stops at a board that didn't load, before any pixel is read.
        ASSERT_EQ(board.width, 1600) << name;
        // The design area sits in the middle of the picture.
        const int x = 160 + static_cast<int>(track.back().position.x);
        // Track positions have y up from the bottom of the design area, picture rows go down from
        // the top of the scenery. A track ending at 640, 360 is read at x 160 + 640 = 800 and y
        // 120 + 720 - 360 = 480, the middle of a 1600 x 960 board.
        const int y = 120 + 720 - static_cast<int>(track.back().position.y);
        // The limits are those of the design area, not of the whole picture, so a hole out in the
        // scenery fails as well.
        ASSERT_TRUE(x >= 160 && x < 1440 && y >= 120 && y < 840) << name << ": the hole is off the board";
        const std::uint32_t hole = board.at(x, y);
        EXPECT_EQ(Picture::alpha(hole), 255) << name;
        // A single pixel is read, and its channels must average below 30.
        EXPECT_LT(Picture::red(hole) + Picture::green(hole) + Picture::blue(hole), 90)
            << name << ": no dark hole at the track's end";
    }
}

// Whole sounds decoded by SDL_mixer at 44.1 kHz stereo.
class PackSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Has to be set before the audio subsystem starts, as SDL picks its driver then. The dummy
        // driver lets the tests run on a machine without a sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0);
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    }
    static void TearDownTestSuite()
    {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Later tests in the same process are not left with the dummy driver.
        unsetenv("SDL_AUDIODRIVER");
    }
    // Returns left and right samples in turn, 88200 values a second, from -1 to just under 1. The
    // mixer must be open, because loading converts the sound to the format the device was opened
    // with. A sound that fails to load gives an empty list.
    static std::vector<float> decode(const std::string& name)
    {
        Mix_Chunk* chunk = Mix_LoadWAV((kRoot / name).c_str());
        std::vector<float> samples;
        if (!chunk)
            return samples;
        const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes, and a sample takes two.
        for (std::size_t i = 0; i < chunk->alen / 2; ++i)
            samples.push_back(pcm[i] / 32768.0f);
        Mix_FreeChunk(chunk);
        return samples;
    }
    // RMS of the 1024-sample windows within 30 dB of the peak.
    static double loudness(const std::vector<float>& s)
    {
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        double sum = 0;
        std::size_t count = 0;
        for (std::size_t start = 0; start < s.size(); start += 1024) {
            double window = 0;
            const std::size_t end = std::min(s.size(), start + 1024);
            for (std::size_t i = start; i < end; ++i)
                window += s[i] * s[i];
            // 30 dB down is a factor of 10^(-30/20) = 0.0316, so with a peak of 0.5 windows below
            // an RMS of 0.0158 are left out. Silence before or after a sound thus doesn't make it
            // seem quieter. The last window may be short and is divided by its own length.
            if (std::sqrt(window / static_cast<double>(end - start)) >= peak * 0.0316) {
                // Squares are added, not the windows' RMS values, so a short window weighs only as
                // much as its samples.
                sum += window;
                count += end - start;
            }
        }
        return count ? std::sqrt(sum / static_cast<double>(count)) : 0.0;
    }
};

TEST_F(PackSounds, EffectsMatchInLoudnessAndNeverClip)
{
    std::vector<std::pair<double, std::string>> levels;
    for (const std::string& name : assettest::namesOfKind("sounds")) {
        const std::vector<float> s = decode(name);
        ASSERT_FALSE(s.empty()) << name;
        float peak = 0;
        for (float v : s)
            peak = std::max(peak, std::fabs(v));
        EXPECT_LT(peak, 0.99f) << name << " clips";
        // Loudness comes first in the pair so that sorting orders by it.
        levels.emplace_back(loudness(s), name);
    }
    std::sort(levels.begin(), levels.end());
    // With an even number of sounds this takes the upper of the two middle ones.
    const double median = levels[levels.size() / 2].first;
    for (const auto& [level, name] : levels) {
        // 6 dB is about a factor of 2: around a median of 0.1, sounds from about 0.05 to 0.2 pass.
        // A silent sound gives minus infinity and fails.
        EXPECT_NEAR(20 * std::log10(level / median), 0.0, 6.0) << name << " is off the common loudness";
    }
}

TEST_F(PackSounds, MusicLoopsJoinWithoutAJump)
{
    for (const std::string& name : assettest::namesOfKind("music")) {
        const std::vector<float> s = decode(name);
        // Two channels, so 8 seconds are 705600 values. It also rules out an empty list, which the
        // subtractions from the size below depend on.
        ASSERT_GT(s.size(), 44100u * 2 * 8) << name << " is shorter than 8 seconds";
        // The last frame must lead into the first as smoothly as neighbouring frames do.
        double steps = 0;
        // Channels alternate, so the previous sample of the same channel is two back.
        for (std::size_t i = 2; i < s.size(); ++i)
            steps += std::fabs(s[i] - s[i - 2]);
        const double typical = steps / static_cast<double>(s.size() - 2);
        for (int channel = 0; channel < 2; ++channel) {
            // Compares the channel's first sample with its last; the final frame starts at size -
            // 2.
            const double join =
                std::fabs(s[static_cast<std::size_t>(channel)] - s[s.size() - 2 + static_cast<std::size_t>(channel)]);
            // A typical step of 0.005 allows 0.05 at the join. The added 0.01 leaves room in very
            // quiet music.
            EXPECT_LT(join, typical * 8 + 0.01) << name << " channel " << channel;
        }
    }
}

}  // namespace
