#pragma once

#include <functional>
#include <string>

#include "Base/ORVBaseLayer.h"
#include "Promotion/ORVPromotionTypes.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Menu.h"

namespace orvgames {

// A dialog box with a title, a text and a row of buttons, shown on top of a screen. Touches
// never reach what lies below it. A press runs the click handler when one is set, otherwise the
// button's own action (open the promoted application, more games, the update page); then the
// box closes and the next promotion box comes one request later. At most one box at a time.
class ORVPopupBox : public ORVBaseLayer {
public:
    static constexpr int kTagOk = 10010;
    static constexpr int kTagMoreApps = 10011;
    static constexpr int kTagNo = 10012;
    static constexpr int kTagUpdate = 10013;
    static constexpr const char* kDefaultBackground = "orvPopupBoxBackground.png";
    static constexpr const char* kButtonPicture = "orvPopupboxButton.png";
    static constexpr const char* kTitleFont = "fonts/HelveticaNeue-Medium.ttf";
    static constexpr const char* kContentFont = "fonts/HelveticaNeue.ttf";

    using ClickHandler = std::function<void(engine::Node* button)>;

    // Replaces the box shown so far. Null `background`: the default picture.
    static ORVPopupBox* create(PopupBoxButtonStyle style, const char* background = nullptr);
    static ORVPopupBox* getInstance();
    static void destroyInstance();

    ~ORVPopupBox() override;
    bool init() override;
    void onEnter() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    void setTitle(const char* text, int fontSize);
    void setContentText(const char* text, int fontSize, int marginX, int marginY);
    void addButton(const char* normal, const char* selected, const char* label, int tag);
    template <typename T>
    void setCallBackFunc(T* target, void (T::*selector)(engine::Node*))
    {
        _clickHandler = [target, selector](engine::Node* button) { (target->*selector)(button); };
    }
    void setClickHandler(ClickHandler handler) { _clickHandler = std::move(handler); }

    // The dark layer behind the box, removed with it; not owned.
    void setBackingLayer(engine::Node* layer) { _backingLayer = layer; }

    engine::Menu* getMenu() const { return _menu.get(); }
    void setMenu(engine::Menu* menu) { _menu = menu; }
    engine::Scale9Sprite* getBackground() const { return _background.get(); }
    void setBackground(engine::Scale9Sprite* background) { _background = background; }
    engine::Label* getTitleLabel() const { return _titleLabel.get(); }
    void setTitleLabel(engine::Label* label) { _titleLabel = label; }
    engine::Label* getContentLabel() const { return _contentLabel.get(); }
    void setContentLabel(engine::Label* label) { _contentLabel = label; }

private:
    void buttonPressed(engine::Node* button);
    void close();
    void layOut();

    engine::RefPtr<engine::Scale9Sprite> _background;
    engine::RefPtr<engine::Menu> _menu;
    engine::RefPtr<engine::Label> _titleLabel;
    engine::RefPtr<engine::Label> _contentLabel;
    // The update box's margins: with none the wrapped text starts at the top edge, under the title.
    int _marginX = 50;
    int _marginY = 100;
    ClickHandler _clickHandler;
    engine::Node* _backingLayer = nullptr;

    static ORVPopupBox* sInstance;
};

}  // namespace orvgames
