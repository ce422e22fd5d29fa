#pragma once

#include <array>

#include "Base/ORVBaseLayer.h"
#include "engine/ui/ScrollView.h"
#include "gameplay/GameShape.h"

namespace engine {
class FocusRing;
class Layer;
class MenuItem;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The themes as a carousel of full-screen pages, one card each, with page dots, two arrows
// and a back button. The page shown is the theme browsed last, kept in the running-game values.
class LayerThemeSelect : public orvgames::ORVBaseLayer, public engine::ScrollViewDelegate {
public:
    static constexpr int kPageCount = shape::kThemeCount;
    // A swipe shorter than this leaves the page as it is.
    static constexpr float kMinSwipe = 20.0f;
    static constexpr float kBackFadeSeconds = 1.0f;

    static engine::Scene* scene();
    static LayerThemeSelect* create();
    bool init() override;
    void onEnter() override;

    void initExtra();
    void updateWhitePoint();
    // A negative direction (finger moved left) shows the next page, any other the previous one.
    void adjustView(float direction);
    // The next page (the right-edge arrow) and the previous one (the left-edge arrow).
    void leftBtn(engine::Ref* sender);
    void rightBtn(engine::Ref* sender);
    void menuBack(engine::Ref* sender);
    void menuHelp(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    // The wheel turns the pages: towards the user is the next page.
    void onMouseScroll(engine::EventMouse* event) override;

    int getCurrentPage() const { return _currentPage; }
    engine::ScrollView* getScrollView() const { return _scrollView; }
    engine::MenuItem* getNextButton() const { return _nextButton; }
    engine::MenuItem* getPreviousButton() const { return _previousButton; }
    engine::Sprite* getWhiteDot() const { return _whiteDot; }
    engine::Layer* getPagesLayer() const { return _pagesLayer; }
    engine::FocusRing* getFocusRing() const { return _focus; }

private:
    void addArrows();
    void addBackButton();
    void placeDotSlots();
    void layoutScreen() override;
    void updateArrows();
    void swipeEnded(engine::Touch* touch);
    void leave();
    float pageOffset() const;
    // The shown page's card (when it is unlocked), the arrows and back; the focus follows the
    // page while it was on a card.
    void updateFocusItems();
    engine::MenuItem* shownCardButton() const;

    // All children of this layer: the tree owns them.
    engine::ScrollView* _scrollView = nullptr;
    engine::Vec2 _touchStartPoint;
    engine::Vec2 _touchLastPoint;
    int _currentPage = 1;
    engine::Layer* _pagesLayer = nullptr;
    engine::Sprite* _whiteDot = nullptr;
    std::array<engine::Vec2, kPageCount> _dotSlots{};
    engine::MenuItem* _nextButton = nullptr;
    engine::MenuItem* _previousButton = nullptr;
    engine::MenuItemSprite* _backButton = nullptr;
    engine::FocusRing* _focus = nullptr;
    std::array<engine::Sprite*, kPageCount> _greyDots{};
};
