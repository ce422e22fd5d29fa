#include "screens/MoreGamesLayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"

namespace {

constexpr engine::Size kPanelSize{820, 640};
constexpr float kRowHeight = 92.0f;
constexpr float kPictureSize = 72.0f;
// The widest title or line before it is drawn smaller, so it never runs under the Open button.
constexpr float kTextWidth = 480.0f;

void fitWidth(engine::Label* label)
{
    const float width = label->getContentSize().width;
    if (width > kTextWidth) {
        label->setScale(kTextWidth / width);
    }
}

}  // namespace

MoreGamesLayer* MoreGamesLayer::create(const std::vector<orvgames::PromotedGame>& games)
{
    return engine::createWithInit<MoreGamesLayer>(games);
}

bool MoreGamesLayer::init(const std::vector<orvgames::PromotedGame>& games)
{
    if (!initDialog({.size = kPanelSize, .title = kTitle, .titleSize = 40, .titleDrop = 45, .shade = 170})) {
        return false;
    }
    _games.assign(games.begin(), games.begin() + static_cast<std::ptrdiff_t>(std::min(games.size(), kMostShown)));
    const float top = _visibleCenter.y + kPanelSize.height / 2 - 140;
    for (std::size_t i = 0; i < _games.size(); ++i) {
        addRow(_games[i], {_visibleCenter.x, top - kRowHeight * static_cast<float>(i)});
    }

    _back = screenkit::textButton("Back", [this](engine::Ref*) { onBack(); });
    engine::Menu* menu = engine::Menu::create(_back);
    menu->setPosition(_visibleCenter + engine::Vec2{0, -kPanelSize.height / 2 + 45});
    addChild(menu, screenkit::kDialogContentZOrder);

    std::vector<engine::MenuItem*> items = _openButtons;
    items.push_back(_back);
    _focus->setItems(items);
    _focus->focus(items.front());
    return true;
}

void MoreGamesLayer::addRow(const orvgames::PromotedGame& game, const engine::Vec2& centre)
{
    const float left = centre.x - kPanelSize.width / 2;
    // The cached picture may still be on its way to the disk: the row goes without it.
    if (!game.picture.empty() && engine::FileUtils::getInstance().isFileExist(game.picture)) {
        if (engine::Sprite* picture = engine::Sprite::create(game.picture)) {
            const engine::Size size = picture->getContentSize();
            picture->setScale(kPictureSize / std::max({size.width, size.height, 1.0f}));
            picture->setPosition(left + 40 + kPictureSize / 2, centre.y);
            addChild(picture, screenkit::kDialogContentZOrder);
        }
    }
    const float textLeft = left + 60 + kPictureSize;
    engine::Label* title = screenkit::dialogLabel(game.title, 26);
    title->setAnchorPoint({0.0f, 0.5f});
    fitWidth(title);
    title->setPosition(textLeft, game.text.empty() ? centre.y : centre.y + 15);
    addChild(title, screenkit::kDialogContentZOrder);
    if (!game.text.empty()) {
        engine::Label* text = screenkit::dialogLabel(game.text, 20, screenkit::kDialogTextFont);
        text->setAnchorPoint({0.0f, 0.5f});
        fitWidth(text);
        text->setPosition(textLeft, centre.y - 17);
        addChild(text, screenkit::kDialogContentZOrder);
    }

    const std::string target = game.target;
    engine::MenuItem* open = screenkit::textButton("Open", [target](engine::Ref*) {
        screenkit::playClick();
        engine::log("more games: opening %s", target.c_str());
        orvgames::ORVBridge::openTarget(target);
    });
    engine::Menu* menu = engine::Menu::create(open);
    menu->setPosition(centre.x + kPanelSize.width / 2 - 40 - open->getContentSize().width / 2, centre.y);
    addChild(menu, screenkit::kDialogContentZOrder);
    _openButtons.push_back(open);
}

void MoreGamesLayer::onBack()
{
    screenkit::playClick();
    removeFromParentAndCleanup(true);
}
