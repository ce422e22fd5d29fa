#include "screens/PromotionViews.h"

#include "engine/base/Log.h"

// The promotion views are not part of the game yet: each request is logged and nothing shows.
namespace promotion {

void showOfferWall(engine::Layer*, int style, float, float, float, float)
{
    engine::log("promotion: offer wall requested (style %d)", style);
}

void showOfferWallOnlyOnce(engine::Layer*, float, int style, float, float, float)
{
    engine::log("promotion: one-time offer wall requested (style %d)", style);
}

void showPopupBox(engine::Layer*, int buttonStyle, const engine::Size&, float, int frequency)
{
    engine::log("promotion: pop-up box requested (buttons %d, frequency %d)", buttonStyle, frequency);
}

void checkNewVersion(engine::Layer*, const engine::Size&, float)
{
    engine::log("promotion: update reminder requested");
}

void showIconList(engine::Layer*, const engine::Vec2&, int moveStyle, float, float, float, const engine::Size&)
{
    engine::log("promotion: icon strip requested (style %d)", moveStyle);
}

}  // namespace promotion
