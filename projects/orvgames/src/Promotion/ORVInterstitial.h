#pragma once

#include <string>

#include "Base/ORVBaseLayer.h"
#include "Promotion/ORVPromotionTypes.h"
#include "engine/base/RefPtr.h"

namespace engine {
class LayerColor;
}

namespace orvgames {

// A full-screen promotion picture with a close button, over a dark shade, for the next popup
// entry of the promotion configuration. It holds the screen below it: touches and keys go to it
// alone while it is up, and the advertising banner stays hidden. The back key or the close
// button take it away with its entry movement reversed; a click on the picture opens the
// promoted application. At most one at a time.
class ORVInterstitial : public ORVBaseLayer {
public:
    static constexpr const char* kClosePicture = "interstitialClose.png";
    static constexpr float kWatchInterval = 1.0f / 3.0f;

    // The two numbers after the style are kept for callers that pass them and not used.
    static void showORVInterstitial(engine::Layer* parent, ORVInterstitialMoveStyle style, float unusedA, float unusedB,
                                    float moveDuration, float delay, engine::Size areaSize);
    static ORVInterstitial* getInstance();

    // How a picture is turned and scaled to fit the area: a picture whose shape goes against
    // the area's is turned a quarter (clockwise degrees).
    struct Fit {
        float rotation = 0.0f;
        float scale = 1.0f;
    };
    static Fit fitPicture(const engine::Size& picture, const engine::Size& area);
    static void destroyInstance();

    ~ORVInterstitial() override;
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

    const std::string& getClickTarget() const { return _clickTarget; }
    ORVInterstitialMoveStyle getMoveStyle() const { return _moveStyle; }
    const engine::Size& getAreaSize() const { return _areaSize; }

private:
    // False when there is nothing to show; the caller then destroys the view.
    bool build(engine::Layer* parent, const std::string& picture);
    void enter();
    void watch(float dt);
    void startClosing();
    void remove();
    void pictureClicked();

    std::string _clickTarget;
    engine::Size _areaSize;
    ORVInterstitialMoveStyle _moveStyle = kORVInterstitialMoveStyleNone;
    float _moveDuration = 0.0f;
    float _delay = 0.0f;
    float _unusedA = 0.0f;
    float _unusedB = 0.0f;
    bool _parentKeypadWasOn = false;
    bool _firstTickDone = false;
    bool _closing = false;
    engine::RefPtr<engine::LayerColor> _shade;  // lives in the parent, below the view

    static ORVInterstitial* sInstance;
};

}  // namespace orvgames
