/*
 * Supplies the overlays, the panel and the result scene, each from the maker registered in one
 * shared table or, when that slot is empty, from a fallback. The slots are looked up on each call,
 * so a maker set later takes effect from the next call on.
 */
#include "gameplay/GameScreens.h"

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"

namespace gamescreens {
namespace {

// Takes every touch while it is up, as the real overlays do, so the board below hears none.
class TouchStopper : public engine::Layer {
public:
    static TouchStopper* create() { return engine::createWithInit<TouchStopper>(); }
    bool init() override
    {
        if (!Layer::init()) {
            return false;
        }
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(engine::Touch*, engine::Event*) override { return true; }
};

}  // namespace

Makers& makers()
{
    // Built on the first call, so a maker registered during static initialisation in another
    // source file already finds the table constructed.
    static Makers instance;
    return instance;
}

engine::Layer* createPauseOverlay()
{
    return makers().pauseOverlay ? makers().pauseOverlay() : TouchStopper::create();
}

engine::Layer* createShop()
{
    return makers().shop ? makers().shop() : TouchStopper::create();
}

engine::Node* createFunctionBallPanel(int mode)
{
    // The one fallback without an object: callers must cope with null here.
    return makers().functionBallPanel ? makers().functionBallPanel(mode) : nullptr;
}

engine::Scene* createResultScene(bool win)
{
    if (makers().resultScene) {
        return makers().resultScene(win);
    }
    engine::log("result scene: %s", win ? "won" : "lost");
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(win ? engine::Color4B{20, 60, 30, 255} : engine::Color4B{60, 20, 20, 255}));
    return scene;
}

}  // namespace gamescreens
