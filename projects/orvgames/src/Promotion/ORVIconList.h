#pragma once

#include <string>
#include <vector>

#include "Promotion/ORVPromotionTypes.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/nodes/Layer.h"

namespace engine {
class ScrollView;
}

namespace orvgames {

// A small strip that shows the promoted applications' icons one at a time, fading from one to
// the next every scroll interval; a tap on the icon in view opens its application. Icons of
// installed applications and icons whose picture is missing are left out. At most one strip.
class ORVIconList : public engine::Layer {
public:
    static constexpr int kZOrder = 1200;
    static constexpr float kGap = 5.0f;
    static constexpr float kFadeDuration = 0.5f;

    static void showORVIconList(engine::Layer* parent, engine::Vec2 position, ORVIconListMoveStyle style,
                                float moveDuration, float delay, float scrollInterval, engine::Size iconSize);
    static void showMe();
    static void hideMe();
    static ORVIconList* getInstance();
    static void destroyInstance();

    ~ORVIconList() override;
    void onEnter() override;
    // Keeps the strip where it was asked for relative to the visible area's bottom-left corner.
    void onVisibleRectChanged() override;

    // The icons in strip order (the first again at the end when they cycle) and their targets.
    const std::vector<std::string>& getIconNames() const { return _iconNames; }
    const std::vector<std::string>& getIconTargets() const { return _iconTargets; }
    float getScrollInterval() const { return _scrollInterval; }
    engine::ScrollView* getScrollView() const { return _scrollView; }
    // The index of the icon in view.
    int currentIndex() const;

private:
    bool build(engine::Layer* parent, std::vector<std::string> names, std::vector<std::string> targets);
    void enter(const engine::Vec2& position);
    void cycle(float dt);
    void iconClicked(int tag);
    engine::Node* itemAt(int index) const;

    std::vector<std::string> _iconNames;
    std::vector<std::string> _iconTargets;
    engine::ScrollView* _scrollView = nullptr;  // a child
    engine::Node* _container = nullptr;         // the scroll view's content
    ORVIconListMoveStyle _moveStyle = kORVIconListMoveStyleNone;
    float _moveDuration = 0.0f;
    float _delay = 0.0f;
    float _scrollInterval = 0.0f;
    engine::Size _iconSize;
    int _itemCount = 0;
    engine::Vec2 _fromVisibleOrigin;  // where the strip rests, from the visible origin

    static ORVIconList* sInstance;
};

}  // namespace orvgames
