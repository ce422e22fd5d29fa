#include "tools/assetgen/ScreenArt.h"

#include <cmath>
#include <string>
#include <tuple>

#include "gameplay/GameShape.h"
#include "tools/assetgen/BallArt.h"
#include "tools/assetgen/LevelTracks.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/Widgets.h"

namespace assetgen {
namespace {

// Every length is a fraction of `size`, so both lock pictures share one shape. The shackle comes
// first so that the body covers its open ends. The lock is not centred exactly on `cy`: at size
// 170 and cy 100 the shackle's top edge is near 28 and the body ends near 180.
void padlock(cairo_t* cr, double cx, double cy, double size)
{
    const double w = size * 0.78;
    const double bodyTop = cy - size * 0.08;
    // Shackle.
    cairo_new_path(cr);
    // With y growing down, the sweep from pi to 2 pi passes over the top, giving an arch.
    cairo_arc(cr, cx, bodyTop, size * 0.27, M_PI, 2 * M_PI);
    setColor(cr, rgb255(70, 70, 85));
    cairo_set_line_width(cr, size * 0.15);
    // The path is kept for a second, narrower stroke on top, which leaves a dark rim of 0.03 of
    // the size on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, rgb255(200, 205, 220));
    cairo_set_line_width(cr, size * 0.09);
    cairo_stroke(cr);
    // Body.
    cairo_new_path(cr);
    roundedRect(cr, cx - w / 2, bodyTop, w, size * 0.55, size * 0.1);
    // The body's path is set aside while the shadow is drawn, then put back for the gradient and
    // the outline. cairo_copy_path hands over ownership, so the copy must be destroyed here.
    cairo_path_t* path = cairo_copy_path(cr);
    softShadow(cr, 3, 0.4, 0, 3);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    fillVertical(cr, bodyTop, rgb255(255, 230, 120), bodyTop + size * 0.55, rgb255(215, 140, 20));
    setColor(cr, rgb255(120, 65, 5));
    cairo_set_line_width(cr, size * 0.04);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The circle's lower part overlaps the slot's top, so one fill makes a single keyhole.
    circlePath(cr, cx, bodyTop + size * 0.22, size * 0.07);
    cairo_rectangle(cr, cx - size * 0.03, bodyTop + size * 0.24, size * 0.06, size * 0.16);
    setColor(cr, rgb255(90, 45, 5));
    cairo_fill(cr);
    glow(cr, cx - w * 0.25, bodyTop + size * 0.1, size * 0.12, kWhite, 0.7);
}

Canvas roundFileButton(Icon icon, const ButtonColours& colours)
{
    return drawRoundButton(92, icon, colours, false);
}

}  // namespace

void drawTitle(cairo_t* cr, double cx, double cy, double size, bool withBalls)
{
    // A short chain of balls on an arc beneath the letters.
    for (int i = 0; withBalls && i < 9; ++i) {
        const double t = (i - 4) / 4.0;
        // t runs from -1 to 1, so the chain spans 2.3 sizes either way and its middle ball sits
        // 0.18 of a size above the end ones. At size 110, centred on 320 and 125, x runs from 67
        // to 573 and y from about 193 at the ends to 173 in the middle.
        const double x = cx + t * size * 2.3;
        const double y = cy + size * 0.62 - (1 - t * t) * size * 0.18;
        const Canvas ball = drawColourBall(kBallColours[static_cast<std::size_t>(i) % kBallColours.size()], i * 5);
        const double scale = size * 0.5 / kBallSize;
        // Saved and restored for each ball, or the translations and scales would add up along the
        // chain.
        cairo_save(cr);
        cairo_translate(cr, x - kBallSize * scale / 2, y - kBallSize * scale / 2);
        // The ball's own pixels: several to a unit in the sharp pack.
        cairo_scale(cr, scale / ball.scale(), scale / ball.scale());
        cairo_set_source_surface(cr, ball.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    TextStyle style = titleStyle(size);
    style.fill = rgb255(255, 255, 215);
    style.fillBottom = rgb255(255, 160, 20);
    style.outline = rgb255(120, 30, 90);
    style.outlineWidth = size * 0.1;
    style.shadow = 0.6;
    drawText(cr, "Glintrail", cx, cy, style);
    // Sparkles on the letters.
    for (const auto& [dx, dy, r] :
         {std::tuple{-1.55, -0.38, 0.16}, std::tuple{1.45, -0.3, 0.12}, std::tuple{0.35, -0.45, 0.09}}) {
        cairo_new_path(cr);
        starPath(cr, cx + dx * size, cy + dy * size, 4, r * size, r * size * 0.25);
        setColor(cr, kWhite, 0.95);
        cairo_fill(cr);
    }
}

Canvas drawLogo()
{
    // The lowest balls reach about 221 here, which leaves the small line at 270 clear of them.
    Canvas canvas(640, 300);
    drawTitle(canvas.cr(), 320, 125, 110, true);
    TextStyle style;
    style.size = 22;
    style.fill = style.fillBottom = rgb255(120, 90, 150);
    drawText(canvas.cr(), "a fernquill game", 320, 270, style);
    return canvas;
}

Canvas drawInviteButton()
{
    return roundFileButton(Icon::Invite, kBlueButton);
}

Canvas drawSelectBackground()
{
    Canvas canvas(kScreenPictureWidth, kScreenPictureHeight);
    paintLandscape(canvas, kThemes[0], 4242, kBleedX, kBleedY);
    cairo_t* cr = canvas.cr();
    // Moves the origin only after the landscape is painted, since paintLandscape takes the bleed
    // itself. From here on, coordinates are design units and x 640 is the middle.
    cairo_translate(cr, kBleedX, kBleedY);
    // Sun rays from behind the title, and a light wash so cards stand out.
    for (int i = 0; i < 18; ++i) {
        const double a = 2 * M_PI * i / 18;
        cairo_new_path(cr);
        cairo_move_to(cr, 640, 0);
        // Rays start 20 degrees apart and are 0.09 radians, about 5 degrees, wide. The radius must
        // pass the farthest corner, which is about 1160 away counting the bleed, so that no ray
        // ends inside the picture.
        cairo_arc(cr, 640, 0, 1500, a, a + 0.09);
        cairo_close_path(cr);
        setColor(cr, kWhite, 0.09);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Starts at minus the bleed because of the moved origin; starting at 0, 0 would leave the left
    // and top strips unwashed.
    cairo_rectangle(cr, -kBleedX, -kBleedY, kScreenPictureWidth, kScreenPictureHeight);
    setColor(cr, kWhite, 0.12);
    cairo_fill(cr);
    return canvas;
}

Canvas drawThemeCard(const Theme& theme)
{
    constexpr int width = 560;
    constexpr int height = 420;
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    drawPanel(cr, 4, 4, width - 8, height - 8,
              {lighter(theme.accent, 0.3), theme.accentDark, darker(theme.accentDark, 0.4), 5, 34, 0.3, 0.45});
    // The theme's land in a window.
    Canvas scene(width - 44, height - 120);
    paintLandscape(scene, theme, 100 + theme.number);
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, 22, 22, width - 44, height - 120, 24);
    cairo_clip(cr);
    canvas.paint(scene, 22, 22);
    cairo_restore(cr);
    cairo_new_path(cr);
    roundedRect(cr, 22, 22, width - 44, height - 120, 24);
    setColor(cr, darker(theme.accentDark, 0.3));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The big motif as the theme's emblem, and its name.
    drawMotif(cr, theme.motif, width / 2.0, height / 2.0 - 40, 120, 0.0, theme);
    TextStyle name = titleStyle(40);
    name.size = fitTextSize(cr, theme.name, name, width - 80);
    drawText(cr, theme.name, width / 2.0, height - 72, name);
    TextStyle sub;
    sub.size = 20;
    sub.fill = sub.fillBottom = kWhite;
    sub.outline = darker(theme.accentDark, 0.4);
    sub.outlineWidth = 2;
    const int first = shape::firstLevelOfTheme(theme.number);
    drawText(cr, "Levels " + std::to_string(first) + "-" + std::to_string(first + 9), width / 2.0, height - 32, sub);
    return canvas;
}

Canvas drawThemeLock()
{
    Canvas canvas(170, 200);
    cairo_t* cr = canvas.cr();
    glow(cr, 85, 110, 90, kBlack, 0.35);
    padlock(cr, 85, 100, 170);
    return canvas;
}

// The level's board in miniature: its track, hole and launcher, as on the board itself.
void drawTrackMap(cairo_t* cr, int level, double x, double y, double width, const Theme& theme)
{
    // Board coordinates are 1280 x 720. A width of 190, as on the level card, gives a scale of
    // about 0.148 and a height of about 107.
    const double scale = width / 1280.0;
    const double height = 720.0 * scale;
    cairo_save(cr);
    cairo_new_path(cr);
    roundedRect(cr, x, y, width, height, 12);
    fillVertical(cr, y, lighter(theme.groundLight, 0.15), y + height, theme.groundDark);
    cairo_clip_preserve(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Discards the rounded rectangle that the clip preserved; otherwise it would be stroked along
    // with the track. With no current point, the first cairo_line_to acts as a move.
    cairo_new_path(cr);
    for (const BoardPoint& p : levelTrack(level, 8))
        cairo_line_to(cr, p.x, p.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Widths are in board units and shrink with the scale: 70 becomes about 10 on a level card.
    // The 48 wide stroke over it leaves a light rim of 11 board units on each side.
    cairo_set_line_width(cr, 70);
    setColor(cr, lighter(theme.groundLight, 0.45));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 48);
    setColor(cr, theme.path);
    cairo_stroke(cr);
    // Only the last point is used, as the centre of the black hole.
    const std::vector<BoardPoint> ends = levelTrack(level, 1 << 20);
    cairo_new_path(cr);
    circlePath(cr, ends.back().x, ends.back().y, 52);
    setColor(cr, kBlack);
    cairo_fill(cr);
    const BoardPoint launcher = launcherPosition(level);
    cairo_new_path(cr);
    circlePath(cr, launcher.x, launcher.y, 60);
    fillVertical(cr, launcher.y - 60, lighter(kGold, 0.4), launcher.y + 60, rgb255(220, 130, 20));
    cairo_restore(cr);
    // The frame is drawn after the restore, so its width of 3 is in card units and the clip no
    // longer halves it. The launcher's circle may still be the current path, so it is cleared.
    cairo_new_path(cr);
    roundedRect(cr, x, y, width, height, 12);
    setColor(cr, darker(theme.accentDark, 0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// The game puts a lock 70 above a locked card's centre: the emblem sits there, the number and
// the track map below it stay readable under the lock.
Canvas drawLevelCard(int level)
{
    constexpr int width = 260;
    constexpr int height = 390;
    const Theme& theme = themeOfLevel(level);
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    drawPanel(cr, 4, 4, width - 8, height - 8,
              {lighter(theme.accent, 0.35), theme.accentDark, darker(theme.accentDark, 0.4), 5, 30, 0.35, 0.45});
    cairo_new_path(cr);
    roundedRect(cr, 20, 20, width - 40, height - 40, 22);
    fillVertical(cr, 20, lighter(theme.groundLight, 0.45), height - 20, theme.groundLight);
    setColor(cr, darker(theme.accentDark, 0.2));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle small;
    small.size = 24;
    small.fill = kWhite;
    small.fillBottom = rgb255(255, 245, 220);
    small.outline = theme.accentDark;
    small.outlineWidth = 3;
    drawText(cr, "LEVEL", width / 2.0, 46, small);
    // Height 390 puts the centre at 195, so the motif sits at 125, exactly 70 above it. Change
    // this together with the lock's offset in the game.
    drawMotif(cr, theme.motif, width / 2.0, height / 2.0 - 70, 78, 0.0, theme);
    // Three digits get a smaller size to fit the card's width.
    drawText(cr, std::to_string(level), width / 2.0, 218, titleStyle(level >= 100 ? 62 : 74));
    drawTrackMap(cr, level, 35, 258, width - 70, theme);
    return canvas;
}

Canvas drawLevelLock()
{
    Canvas canvas(110, 130);
    padlock(canvas.cr(), 55, 65, 110);
    return canvas;
}

Canvas drawPopupBox()
{
    // Nine-slice: the corners (24 px) and edges survive any stretching; the middle is flat.
    Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // The corner curve ends at 3 + 20 = 23, within the 24 px corner, and the 5 wide stroke reaches
    // out to 0.5, just inside the picture.
    roundedRect(cr, 3, 3, 90, 90, 20);
    setColor(cr, rgb255(255, 252, 240));
    cairo_fill_preserve(cr);
    setColor(cr, rgb255(240, 160, 60));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The inner line's curve ends at 9 + 15 = 24, right at the slice boundary. A larger radius or
    // inset would put part of the curve in the stretched edges.
    roundedRect(cr, 9, 9, 78, 78, 15);
    setColor(cr, rgb255(255, 215, 140));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return canvas;
}

Canvas drawPopupButton()
{
    // Blank and light: the game writes black labels on it.
    return drawButton(100, 46, "", {rgb255(255, 250, 220), rgb255(255, 205, 110), rgb255(200, 120, 30)}, false);
}

Canvas drawInterstitialClose()
{
    return drawRoundButton(60, Icon::Close, kRedButton, false);
}

}  // namespace assetgen
