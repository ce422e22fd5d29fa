#include "engine/ui/MenuItemSprite.h"

#include "engine/render/Sprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Callback callback)
{
    return create(normalImage, selectedImage, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback)
{
    return createWithInit<MenuItemSprite>(normalImage, selectedImage, disabledImage, std::move(callback));
}

bool MenuItemSprite::init(Node* normalImage, Node* selectedImage, Node* disabledImage, Callback callback)
{
    if (!normalImage || !MenuItem::init(std::move(callback))) {
        return false;
    }
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image)
{
    if (slot == image) {
        return;
    }
    setHovered(false);
    if (slot) {
        removeChild(slot, true);
    }
    slot = image;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(_normal, image);
    // Clearing the normal image leaves the item's size as it was.
    if (image) {
        setContentSize(image->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(_selected, image);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(_disabled, image);
}

void MenuItemSprite::selected()
{
    // The base class sets the flag first, because updateImages reads it back.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::setHovered(bool hovered)
{
    if (hovered == isHovered()) {
        return;
    }
    MenuItem::setHovered(hovered);
    if (!_normal) {
        return;
    }
    if (hovered) {
        _restScale = {_normal->getScaleX(), _normal->getScaleY()};
        _restPosition = _normal->getPosition();
        const Size size = _normal->getContentSize();
        _normal->setScaleX(_restScale.x * kHoverScale);
        _normal->setScaleY(_restScale.y * kHoverScale);
        _normal->setPosition(_restPosition -
                             Vec2{size.width * _restScale.x, size.height * _restScale.y} * ((kHoverScale - 1.0f) / 2));
    } else {
        _normal->setScaleX(_restScale.x);
        _normal->setScaleY(_restScale.y);
        _normal->setPosition(_restPosition);
    }
}

void MenuItemSprite::updateImages()
{
    Node* shown = _normal.get();
    // Disabled wins over selected: a disabled item without a disabled image shows the normal one,
    // even while it is selected.
    if (!isEnabled() && _disabled) {
        shown = _disabled.get();
    } else if (isEnabled() && isSelected() && _selected) {
        shown = _selected.get();
    }
    for (Node* image : {_normal.get(), _selected.get(), _disabled.get()}) {
        if (image) {
            image->setVisible(image == shown);
        }
    }
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile, Callback callback)
{
    Sprite* normal = Sprite::create(normalFile);
    if (!normal) {
        return nullptr;
    }
    // With an empty name there is no selected image, and the normal one stays up during a press.
    Sprite* selected = selectedFile.empty() ? nullptr : Sprite::create(selectedFile);
    auto* item = new MenuItemImage();
    if (item->init(normal, selected, nullptr, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

}  // namespace engine
