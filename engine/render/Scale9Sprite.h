#pragma once

#include <string>

#include "engine/nodes/Node.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

// A nine-slice picture: stretched to any content size with its corners kept as they are, its
// edges stretched along one axis and its centre along both. The cap insets are the centre
// rectangle of the picture (x, y from its top left); a zero rectangle takes the middle third.
class Scale9Sprite : public Node {
public:
    // Null (the caches log why) when the picture or frame does not load.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    bool init(SpriteFrame* frame, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
    const Rect& getCapInsets() const { return _capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The picture's own size.
    Size getOriginalSize() const { return _frame ? _frame->getRect().size : Size::ZERO; }
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

private:
    RefPtr<SpriteFrame> _frame;
    Rect _capInsets;
};

}  // namespace engine
