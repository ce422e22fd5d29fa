#pragma once

#include <cstddef>

#include "Base/ORVBaseLayer.h"

namespace engine {
class FocusRing;
class Label;
}  // namespace engine

namespace orvgames {
class ORVNumber;
}

// The shop overlay: eight kinds of function ball for gold, each with a line on what it does, the
// gold readout and the stock panel.
// It takes every touch while it is open. Opened from the main menu, the pause overlay and the
// board; the close button (or the back key) removes it.
class ShopLayer : public orvgames::ORVBaseLayer {
public:
    // The price buttons' tags are this and the kind's place in the shop: the left column 101..104
    // and the right column 105..108, top to bottom.
    static constexpr int kPriceTagBase = 100;
    static constexpr const char* kRefusalSound = "sound/clickdead.mp3";
    static constexpr const char* kRefusalText = "Not enough gold";

    static ShopLayer* create();
    bool init() override;
    ~ShopLayer() override;
    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The shop is modal: no key reaches the screen below while it is open.
    void onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;

    void onMenuBuyPressed(engine::Ref* sender);
    void onCoinChanged(engine::Ref* sender);
    void onMenuClosePressed(engine::Ref* sender);

    orvgames::ORVNumber* getGoldCounter() const { return _goldCounter; }
    // Shown for a moment after a purchase the gold cannot pay.
    engine::Label* getRefusalNote() const { return _refusalNote; }
    engine::FocusRing* getFocusRing() const { return _focus; }

private:
    void addPriceColumn(std::size_t firstIndex, const engine::Vec2& position);
    // Too little gold: the refusal sound, a shake of the price button and the gold readout, and
    // the note.
    void refuse(engine::Node* button);

    orvgames::ORVNumber* _goldCounter = nullptr;  // a child: the tree owns it
    engine::Label* _refusalNote = nullptr;        // a child
    engine::FocusRing* _focus = nullptr;          // a child
};
