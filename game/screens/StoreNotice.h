#pragma once

#include <string>

#include "screens/DialogLayer.h"

namespace engine {
class MenuItem;
}  // namespace engine

namespace storenotice {
// What the player must know of the store, in words: that nothing can be saved (with the folder
// and why), what was recovered from a damaged save file (and where the damaged copy is kept), or
// that the latest progress waits for disk space; "" when all is well.
std::string text();
// True when nothing at all can be saved this session.
bool cannotSave();
}  // namespace storenotice

// The store's notice over the main menu, with OK; shown once a session for a damaged file,
// and again whenever progress cannot be saved or waits for space. Modal like the quit box.
class StoreNoticeBox : public DialogLayer {
public:
    static constexpr int kZOrder = 800;

    // Adds the box to `menu` when there is something to say.
    static void showIfNeeded(engine::Node* menu);
    static StoreNoticeBox* create(const std::string& text);
    bool initWithText(const std::string& text);

    void menuOkCallback(engine::Ref* sender);
    engine::MenuItem* getOkButton() const { return _ok; }
    const std::string& getText() const { return _text; }

private:
    void onBack() override { menuOkCallback(nullptr); }

    std::string _text;
    engine::MenuItem* _ok = nullptr;  // a child
};
