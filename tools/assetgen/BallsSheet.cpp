/*
 * Draws the ball pictures and adds them to one sheet: first those that depend on a colour, then
 * the colourless ones. Names are built from the colour's digit or type and the power-up's stem,
 * and the sheet is written to the pack only after the last picture is added.
 */
#include <string>

#include "tools/assetgen/BallArt.h"
#include "tools/assetgen/ColourSymbols.h"
#include "tools/assetgen/Format.h"
#include "tools/assetgen/Jobs.h"
#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

void buildBallsSheet(Pack& pack)
{
    SpriteSheet sheet("balls.plist");
    for (const BallColour& colour : kBallColours) {
        for (int frame = 1; frame <= kRollFrames; ++frame) {
            // Names count from 01 while drawing counts from 0: for digit 3, b0301.png is frame 0
            // and b0348.png is frame 47.
            sheet.add(format("b0%d%02d.png", colour.digit, frame), drawColourBall(colour, frame - 1));
        }
        for (const PowerInfo& power : kPowers) {
            if (power.coloured) {
                sheet.add(format("b0%d", colour.digit) + power.stem + ".png", drawColourPowerBall(colour, power));
            }
        }
        sheet.add(format("balltype/%d.png", colour.type), drawFragment(colour));
        sheet.add(format("coloursymbol/%d.png", colour.type), drawColourSymbol(colour));
    }
    for (const PowerInfo& power : kPowers) {
        sheet.add(std::string("fb") + power.stem + ".png", drawPowerBall(power));
        // A null name means this power-up gets no icon frame.
        if (power.popupIcon)
            sheet.add(power.popupIcon, drawPowerIcon(power));
    }
    sheet.add("balltail.png", drawTailMarker());
    sheet.add("haloblue.png", drawHalo());
    for (int frame = 1; frame <= 4; ++frame)
        sheet.add(format("explode%d.png", frame), drawBurst(frame));
    sheet.write(pack);
}

}  // namespace assetgen
