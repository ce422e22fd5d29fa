/*
 * Asks whether to leave the game: Yes asks the bridge to exit, No takes the box away and leaves
 * what is under it as it was. Both buttons are placed on the shared dialog base.
 */
#include "screens/QuitBox.h"

#include "Promotion/ORVBridge.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "screens/ScreenKit.h"

namespace {

constexpr engine::Size kPanelSize{460, 240};

}  // namespace

QuitBox* QuitBox::create()
{
    return engine::createWithInit<QuitBox>();
}

bool QuitBox::init()
{
    // Comes first because the buttons below rely on the base's centre point and focus ring.
    if (!initDialog({.size = kPanelSize, .title = kTitle, .titleDrop = 75})) {
        return false;
    }

    _yes = screenkit::textButton("Yes", [this](engine::Ref* sender) { menuYesCallback(sender); });
    _no = screenkit::textButton("No", [this](engine::Ref* sender) { menuNoCallback(sender); });
    engine::Menu* buttons = engine::Menu::create(_yes, _no);
    buttons->alignItemsHorizontallyWithPadding(60);
    buttons->setPosition(_visibleCenter + engine::Vec2{0, -50});
    addChild(buttons, screenkit::kDialogContentZOrder);

    _focus->setItems({_yes, _no});
    // Focus starts on No, so confirming at once doesn't quit.
    _focus->focus(_no);
    return true;
}

void QuitBox::menuYesCallback(engine::Ref*)
{
    screenkit::playClick();
    orvgames::ORVBridge::exit(orvgames::kExitOptionsBackKey);
}

void QuitBox::menuNoCallback(engine::Ref*)
{
    screenkit::playClick();
    removeFromParentAndCleanup(true);
}
