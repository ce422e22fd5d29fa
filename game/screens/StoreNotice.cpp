#include "screens/StoreNotice.h"

#include <filesystem>

#include "Data/ORVUserDefaultManager.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Label.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "gameplay/track/LevelCatalogue.h"
#include "screens/ScreenKit.h"

namespace {

using Outcome = engine::UserDefault::OpenReport::Outcome;

constexpr engine::Size kPanelSize{760, 420};
constexpr float kTextWidth = 660.0f;

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

int bestScoresKept()
{
    orvgames::ORVUserDefaultManager* settings = orvgames::ORVUserDefaultManager::getInstance();
    int kept = 0;
    for (int level = 1; level <= LevelCatalogue::kLevelCount; ++level) {
        kept += settings->getIntegerForKey(("lvlbs" + std::to_string(level)).c_str(), 0) > 0 ? 1 : 0;
    }
    return kept;
}

// A damaged file is told of once, by its kept copy; the other notices for as long as they hold.
std::string& damageTold()
{
    static std::string copy;
    return copy;
}

}  // namespace

namespace storenotice {

bool cannotSave()
{
    return engine::UserDefault::getInstance().getOpenReport().outcome == Outcome::Unusable;
}

std::string text()
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    const engine::UserDefault::OpenReport& report = store.getOpenReport();
    if (report.outcome == Outcome::Unusable) {
        return "Progress cannot be saved: the save file in " + folderOf(report.path) + " cannot be opened (" +
               report.reason + "). Nothing you win or buy in this session will be kept.";
    }
    if (store.isWritePending()) {
        return "Your latest progress is not saved yet: the disk holding " + folderOf(report.path) +
               " is full. It is kept and saved as soon as there is room.";
    }
    if (report.outcome == Outcome::Recovered && damageTold() != report.damagedCopy) {
        orvgames::ORVUserDefaultManager* settings = orvgames::ORVUserDefaultManager::getInstance();
        return "Your save file was damaged. Recovered " + std::to_string(report.recoveredValues) +
               " saved values: " + std::to_string(settings->getCurrentGold(false)) + " gold, levels up to " +
               std::to_string(settings->getLevelUnlocked(false)) + ", " + std::to_string(bestScoresKept()) +
               " best scores and your stock of power-ups. The damaged file is kept as " + report.damagedCopy + ".";
    }
    return {};
}

}  // namespace storenotice

void StoreNoticeBox::showIfNeeded(engine::Node* menu)
{
    const std::string notice = storenotice::text();
    if (notice.empty()) {
        return;
    }
    const engine::UserDefault::OpenReport& report = engine::UserDefault::getInstance().getOpenReport();
    if (report.outcome == Outcome::Recovered) {
        damageTold() = report.damagedCopy;
    }
    if (StoreNoticeBox* box = create(notice)) {
        menu->addChild(box, kZOrder);
    }
}

StoreNoticeBox* StoreNoticeBox::create(const std::string& text)
{
    auto* box = new StoreNoticeBox();
    if (box->initWithText(text)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool StoreNoticeBox::initWithText(const std::string& text)
{
    if (!initDialog({.size = kPanelSize, .title = "Saved progress", .titleDrop = 60})) {
        return false;
    }
    _text = text;
    engine::Label* label = screenkit::dialogLabel(text, 24, screenkit::kDialogTextFont);
    label->setDimensions(kTextWidth, 0);
    label->setAlignment(engine::TextHAlignment::CENTER);
    label->setPosition(_visibleCenter + engine::Vec2{0, 20});
    addChild(label, screenkit::kDialogContentZOrder);

    _ok = screenkit::textButton("OK", [this](engine::Ref* sender) { menuOkCallback(sender); });
    engine::Menu* buttons = engine::Menu::create(_ok);
    buttons->setPosition(_visibleCenter + engine::Vec2{0, -kPanelSize.height / 2 + 60});
    addChild(buttons, screenkit::kDialogContentZOrder);
    _focus->setItems({_ok});
    _focus->focus(_ok);
    return true;
}

void StoreNoticeBox::menuOkCallback(engine::Ref*)
{
    screenkit::playClick();
    removeFromParentAndCleanup(true);
}
