#pragma once

#include "screens/DialogLayer.h"

namespace engine {
class MenuItem;
}  // namespace engine

// The Controls page over a shade, from the settings panel and the pause panel: the keys at the
// left, the mouse and the controller at the right, as the controls table lists them. Modal; Done
// or the back key closes it.
class ControlsLayer : public DialogLayer {
public:
    static constexpr const char* kTitle = "Controls";
    // Above the settings panel, which may open it.
    static constexpr int kZOrder = 850;

    static ControlsLayer* create();
    bool init() override;
    void close();

    engine::MenuItem* getDoneButton() const { return _done; }

private:
    void onBack() override { close(); }
    // The device's name and its rows from `top` down at `left`; the y below the last row.
    float addDevice(int device, float left, float top);

    engine::MenuItem* _done = nullptr;  // a child
};
