#pragma once

#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {

// A button drawn by up to three images (usually sprites): normal, selected (pressed) and
// disabled. A missing selected or disabled image shows the normal one instead. The item is as
// large as the normal image.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Callback callback);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr,
                                  Callback callback = nullptr);
    bool init(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback);

    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selected; }
    Node* getDisabledImage() const { return _disabled; }
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // Hovered, the normal image grows a little about its centre; the item's rectangle stays.
    void setHovered(bool hovered) override;

    static constexpr float kHoverScale = 1.06f;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> _normal;
    RefPtr<Node> _selected;
    RefPtr<Node> _disabled;
    // The normal image's own scale (x, y) and place, given back when the hover ends.
    Vec2 _restScale{1.0f, 1.0f};
    Vec2 _restPosition;
};

// A MenuItemSprite whose images are sprites from picture files.
class MenuItemImage : public MenuItemSprite {
public:
    // Null (the texture cache logs why) when the normal picture does not load.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 Callback callback = nullptr);
};

}  // namespace engine
