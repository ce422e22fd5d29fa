#pragma once

#include <vector>

#include "Base/ORVBaseLayer.h"
#include "engine/ui/ScrollView.h"
#include "screens/LevelRecords.h"

namespace engine {
class FocusRing;
class Layer;
class MenuItem;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// The ten level cards of the theme being browsed, in a horizontally scrolling row. Unlocked
// cards start their level; locked ones shake. Also keeps the per-level records.
class LevelSelectLayer : public orvgames::ORVBaseLayer, public engine::ScrollViewDelegate {
public:
    static constexpr float kCardsWidth = 3580.0f;
    static constexpr float kFirstCardX = 200.0f;
    static constexpr float kCardSpacing = 353.0f;
    static constexpr int kLockTagOffset = 10000;
    static constexpr float kFadeSeconds = 1.0f;

    static LevelRecordTable levelInfo;

    static engine::Scene* scene();
    static LevelSelectLayer* create();
    bool init() override;
    void onEnter() override;

    // Creates the records on the first run and reads them back on later ones.
    static void loadLevelInfo();
    // The cards' starting scroll offset that shows the card of the level played last.
    static float initialOffsetFor(int theme, int currentLevel);

    void menuCardCallback(engine::Ref* sender);
    void lockCardCallback(engine::Ref* sender);
    void menuBackCallback(engine::Ref* sender);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    // The wheel scrolls the row a card per step: towards the user moves it on.
    void onMouseScroll(engine::EventMouse* event) override;

    engine::Layer* getCardsLayer() const { return _cardsLayer; }
    engine::ScrollView* getScrollView() const { return _scrollView; }
    engine::FocusRing* getFocusRing() const { return _focus; }
    // The card button of `level`, or null when this theme does not hold it.
    engine::MenuItem* cardFor(int level) const;

private:
    void addTitleAndBack();
    void layoutScreen() override;
    void addCard(int level, int cardIndex, int unlocked);
    // Moves the row by whole cards, within its ends.
    void scrollByCards(int cards);
    // Scrolls just enough to show the whole of a focused card.
    void showCard(const engine::MenuItem* card);

    engine::Layer* _cardsLayer = nullptr;           // the scroll view's content: the tree owns it
    engine::ScrollView* _scrollView = nullptr;      // a child
    engine::FocusRing* _focus = nullptr;            // a child
    engine::MenuItemSprite* _backButton = nullptr;  // in the tree
    std::vector<engine::MenuItem*> _cards;          // in the tree under _cardsLayer
    engine::Sprite* _title = nullptr;               // a child
};
