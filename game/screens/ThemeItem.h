#pragma once

#include "engine/nodes/Node.h"

namespace engine {
class MenuItem;
class Sprite;
}  // namespace engine

// One theme's card on the theme carousel: a button that opens the theme's levels when the
// theme is unlocked, else the card's picture under a lock. Its content size stays zero, so
// the children sit around the card's own position.
class ThemeItem : public engine::Node {
public:
    static constexpr float kLevelSelectFadeSeconds = 1.0f;

    static ThemeItem* create();
    bool init() override;

    void initThemeByIndex(int theme);
    void onThemeSelected(engine::Ref* sender);

    // The lock over a locked card; null for an unlocked one.
    engine::Sprite* getLock() const { return _lock; }
    // The button of an unlocked card; null for a locked one.
    engine::MenuItem* getButton() const { return _button; }

private:
    // Children: the tree owns them.
    engine::Sprite* _lock = nullptr;
    engine::MenuItem* _button = nullptr;
};
