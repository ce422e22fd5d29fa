#pragma once

#include "Base/ORVBaseLayer.h"

class Ball;

namespace engine {
class Menu;
}

class LayerFunctionBallPanel;

// The scene a panel plays in: a panel that is its child loads balls into the launcher, and opens
// the shop through it when none is in stock. The game scene is one; the shop is not.
class FunctionBallPanelHost {
public:
    virtual ~FunctionBallPanelHost() = default;
    // The shop over the level, which pauses it.
    virtual void openShopFromPanel() = 0;
    // The scene's own panel; null before it is built.
    virtual LayerFunctionBallPanel* getFunctionBallPanel() const = 0;
};

// The player's function balls in stock, as a row or column of buttons with their counts.
// In the game scene a tap loads the ball into the launcher; in the shop it only clicks. It
// rebuilds itself whenever a stock changes, so an empty kind disappears and the rest close up.
class LayerFunctionBallPanel : public orvgames::ORVBaseLayer {
public:
    // 1 row at the top, 2 column at the right, 3 row at the bottom, 4 column at the left.
    static LayerFunctionBallPanel* create(int mode);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void reloadFunctionBallNumber(engine::Ref* sender);
    // The world position of the button of `type`, or (0, 0) when that ball is not shown.
    engine::Vec2 getFunctionBallPosition(int type) const;
    void onFunctionBallClicked(engine::Ref* sender);
    // Gives a function ball that was loaded back to the stock.
    void onChangeShooterBallType(Ball* ball);

    int getLayoutMode() const { return _layoutMode; }
    engine::Menu* getBallMenu() const { return _ballMenu; }

private:
    void placeMenu();
    void layoutScreen() override;

    int _layoutMode = 0;
    bool _tellsPositions = false;
    engine::Menu* _ballMenu = nullptr;  // a child: the tree owns it
};
