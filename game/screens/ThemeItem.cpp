#include "screens/ThemeItem.h"

#include <string>

#include "Base/ORVMenu.h"
#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"
#include "gameplay/GameShape.h"
#include "screens/Navigation.h"
#include "screens/ScreenKit.h"
#include "screens/ThemeGate.h"

namespace {

int unlockedTheme()
{
    return orvgames::ORVUserDefaultManager::getInstance()->getThemeUnlocked(false);
}

std::string cardPicture(int theme)
{
    return "themeCard/theme" + std::to_string(theme) + "btn1.png";
}

}  // namespace

ThemeItem* ThemeItem::create()
{
    return engine::createWithInit<ThemeItem>();
}

bool ThemeItem::init()
{
    return Node::init();
}

void ThemeItem::initThemeByIndex(int theme)
{
    if (unlockedTheme() < theme) {
        engine::Sprite* card = engine::Sprite::createOrEmpty(cardPicture(theme));
        card->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        card->setPosition(-30, 100);
        addChild(card, 1);
        _lock = engine::Sprite::createOrEmpty("themeCard/lock.png");
        _lock->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        _lock->setPosition(-30, 100);
        addChild(_lock, 2);
        return;
    }
    engine::MenuItemSprite* button =
        engine::MenuItemSprite::create(engine::Sprite::createOrEmpty(cardPicture(theme)), nullptr,
                                       [this](engine::Ref* sender) { onThemeSelected(sender); });
    button->setTag(theme);
    _button = button;
    orvgames::ORVMenu* menu = orvgames::ORVMenu::create();
    menu->addChild(button);
    menu->setPosition(0, 100);
    addChild(menu, 1);
}

void ThemeItem::onThemeSelected(engine::Ref* sender)
{
    const int theme = static_cast<engine::Node*>(sender)->getTag();
    if (theme > shape::kThemeCount || theme > unlockedTheme()) {
        return;
    }
    orvgames::ORVIAPHelper::getInstance()->_currentTheme = theme;
    screenkit::playClick();
    themegate::whenThemeReady(theme,
                              [] { screenkit::fadeTo(Navigation::to().levelSelect(), kLevelSelectFadeSeconds); });
}
