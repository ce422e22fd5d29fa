#include "screens/ControlsLayer.h"

#include "engine/render/Label.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "screens/ControlsList.h"
#include "screens/ScreenKit.h"

namespace {

constexpr engine::Size kPanelSize{1220, 640};
constexpr float kColumnGap = 590.0f;
constexpr float kActionIndent = 210.0f;
constexpr float kRowGap = 34.0f;
constexpr float kTextSize = 18.0f;

}  // namespace

ControlsLayer* ControlsLayer::create()
{
    return engine::createWithInit<ControlsLayer>();
}

bool ControlsLayer::init()
{
    if (!initDialog({.size = kPanelSize, .title = kTitle, .titleDrop = 50})) {
        return false;
    }
    const float left = -kPanelSize.width / 2 + 30;
    const float top = kPanelSize.height / 2 - 115;
    addDevice(0, left, top);
    const float below = addDevice(1, left + kColumnGap, top);
    addDevice(2, left + kColumnGap, below - kRowGap / 2);

    _done = screenkit::textButton("Done", [this](engine::Ref*) {
        screenkit::playClick();
        close();
    });
    engine::Menu* buttons = engine::Menu::create(_done);
    buttons->setPosition(_visibleCenter + engine::Vec2{0, -kPanelSize.height / 2 + 55});
    addChild(buttons, screenkit::kDialogContentZOrder);
    _focus->setItems({_done});
    _focus->focus(_done);
    return true;
}

float ControlsLayer::addDevice(int device, float left, float top)
{
    const controls::Device& shown = controls::devices()[static_cast<std::size_t>(device)];
    const auto place = [this](engine::Label* label, float x, float y) {
        label->setAnchorPoint({0.0f, 0.5f});
        label->setPosition(_visibleCenter + engine::Vec2{x, y});
        addChild(label, screenkit::kDialogContentZOrder);
    };
    place(screenkit::dialogLabel(shown.name, 24), left, top);
    float y = top - kRowGap - 4;
    for (const controls::Row& row : shown.rows) {
        place(screenkit::dialogLabel(row.input, kTextSize), left, y);
        place(screenkit::dialogLabel(row.action, kTextSize, screenkit::kDialogTextFont), left + kActionIndent, y);
        y -= kRowGap;
    }
    return y;
}

void ControlsLayer::close()
{
    removeFromParentAndCleanup(true);
}
