#pragma once

#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// Keyboard focus over the items of a screen, which may sit in several menus: a visible frame
// around the focused item, arrows move it to the nearest item that way, Tab and Shift+Tab walk
// the items in the order they were added, Enter or Space press it.
//
// The ring does not listen by itself: the screen hands it the keys it has not used, so a
// screen keeps its own keys first and an overlay above it can take the keys away. Enter and
// Space press on release, and only after the ring saw the press, so a key that opened this
// screen or overlay cannot also press something on it.
//
// Items that are hidden (they or an ancestor), disabled or off the stage are skipped; when the
// focused one becomes so, the next arrow or Tab focuses the first reachable item, and Enter
// presses nothing until then. The ring keeps its items alive, so an item removed from its menu
// is merely skipped until the screen drops it with setItems.
class FocusRing : public Node {
public:
    enum class Direction { LEFT, RIGHT, UP, DOWN };
    using FocusCallback = std::function<void(MenuItem* focused)>;

    static FocusRing* create();
    bool init() override;

    void addItem(MenuItem* item);
    void setItems(const std::vector<MenuItem*>& items);
    const std::vector<RefPtr<MenuItem>>& getItems() const { return _items; }

    // Null, or an item that may have become unreachable since it was focused.
    MenuItem* getFocusedItem() const { return _focused.get(); }
    // Focuses `item` (one of the ring's, or null to show no focus).
    void focus(MenuItem* item);
    // Moves to the nearest reachable item in `direction`; false when there is none.
    bool move(Direction direction);
    void focusNext();
    void focusPrevious();
    // Activates the focused item if it is reachable.
    bool pressFocused();

    // Whether the ring used the key. Arrows and Tab act on press, Enter and Space on release.
    bool handleKeyPressed(EventKeyboard::KeyCode key);
    bool handleKeyReleased(EventKeyboard::KeyCode key);

    // Runs after every change of focus (the screen may scroll the item into view).
    void setFocusCallback(FocusCallback callback) { _onFocus = std::move(callback); }
    void setFrameColor(const Color3B& color) { _frameColor = color; }

    // Whether an item can take focus now.
    static bool isReachable(const MenuItem* item);
    // The item's rectangle in world space.
    static Rect worldRect(const Node* node);

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    // The first reachable item from `start` stepping by `step` (with wrap), or null.
    MenuItem* reachableFrom(long start, long step) const;
    long indexOf(const MenuItem* item) const;
    // When the focused item has gone, the first reachable one takes its place.
    MenuItem* ensureFocus();

    std::vector<RefPtr<MenuItem>> _items;
    RefPtr<MenuItem> _focused;
    RefPtr<MenuItem> _armed;  // focused when Enter or Space went down
    FocusCallback _onFocus;
    Color3B _frameColor{255, 214, 64};
    float _clock = 0.0f;
};

}  // namespace engine
