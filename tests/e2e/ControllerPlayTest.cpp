// The whole game with a game controller alone: SDL's virtual joystick stands in for a pad, its
// events go through the desktop's controller translation into the real screens on the headless
// host, from the main menu into a level and back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "Data/ORVIAPHelper.h"
#include "GameSession.h"
#include "engine/backends/sdl/SdlGameControllers.h"
#include "engine/director/Director.h"
#include "engine/events/GameController.h"
#include "engine/ui/FocusRing.h"
#include "gameplay/board/Ball.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/players/ControllerPlay.h"
#include "gameplay/players/LauncherTurn.h"
#include "gameplay/scene/GameLayer.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/LevelSelectLayer.h"
#include "screens/PauseLayer.h"
#include "support/TempDirectory.h"

namespace {

// A pad SDL knows as a game controller, plugged in and out by the test.
class VirtualPad {
public:
    VirtualPad()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        _index = SDL_JoystickAttachVirtualEx(&desc);
        _joystick = _index >= 0 ? SDL_JoystickOpen(_index) : nullptr;
    }
    ~VirtualPad() { unplug(); }
    bool plugged() const { return _joystick != nullptr; }
    void unplug()
    {
        if (_joystick) {
            SDL_JoystickClose(_joystick);
            SDL_JoystickDetachVirtual(_index);
            _joystick = nullptr;
        }
    }
    void set(SDL_GameControllerButton button, bool down)
    {
        SDL_JoystickSetVirtualButton(_joystick, button, down ? 1 : 0);
    }
    // -1 .. 1, y up as on screen.
    void stick(float x, float y)
    {
        SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767));
        SDL_JoystickSetVirtualAxis(_joystick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-y * 32767));
    }

private:
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
};

class ControllerPlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        engine::GameController::getInstance().reset();
        game = std::make_unique<GameSession>(data.path() + "/");
    }
    void TearDown() override
    {
        pad.reset();
        pump();
        game.reset();
        controllers.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    // What the desktop host does with the events of a frame, then the frame.
    void pump()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            controllers->handle(event, *engine::Director::getInstance()->getEventDispatcher());
        }
    }
    void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            pump();
            game->host().step();
        }
    }
    void press(SDL_GameControllerButton button)
    {
        pad->set(button, true);
        step();
        pad->set(button, false);
        step();
    }
    template <typename T>
    bool waitFor(int frames = 600)
    {
        for (int i = 0; i < frames; ++i) {
            if (scenesearch::find<T>() && !scenesearch::inTransition()) {
                return true;
            }
            step();
        }
        return false;
    }

    TempDirectory data;
    std::unique_ptr<GameSession> game;
    std::unique_ptr<engine::SdlGameControllers> controllers = std::make_unique<engine::SdlGameControllers>();
    std::unique_ptr<VirtualPad> pad;
};

}  // namespace

TEST_F(ControllerPlayTest, FromTheMainMenuIntoALevelAndBack)
{
    ASSERT_TRUE(waitFor<LayerWelcome>());
    // Plugged in while the game runs.
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->plugged()) << SDL_GetError();
    step();
    EXPECT_EQ(engine::GameController::getInstance().connectedCount(), 1);
    EXPECT_GT(game->host().countLogLinesContaining("Controller: \"test pad\" connected"), 0);

    // Play is focused first; A presses it, the first theme card and the first level card.
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waitFor<LayerThemeSelect>());
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waitFor<LevelSelectLayer>());
    press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waitFor<GameLayer>());
    LevelManager* level = LevelManager::sharedLevelManager();
    Shooter* shooter = level->shooter;
    auto* board = scenesearch::find<GameLayer>();
    for (int i = 0; i < 600 && !shooter->canShoot; ++i) {
        step();
    }
    ASSERT_TRUE(shooter->canShoot);
    EXPECT_EQ(level->flyingBalls->GetLength(), 0) << "the presses that led here fired nothing";

    // The stick points the launcher where it is pushed; a push inside the dead zone does not.
    pad->stick(0.0f, 1.0f);
    step();
    EXPECT_NEAR(shooter->aimDirection(), 90.0f, 0.5f);
    ASSERT_NE(board->getChildByTag(Shooter::AimLineTag), nullptr) << "the aim line shows while the pad plays";
    EXPECT_FLOAT_EQ(board->getChildByTag(Shooter::AimLineTag)->getRotation(), shooter->getRotation());
    pad->stick(-0.7f, -0.7f);
    step();
    EXPECT_NEAR(shooter->aimDirection(), -135.0f, 0.5f);
    pad->stick(0.15f, 0.1f);
    step();
    EXPECT_NEAR(shooter->aimDirection(), -135.0f, 0.5f);
    pad->stick(0.0f, 0.0f);

    // The d-pad turns it as the arrow keys do: left is counter-clockwise.
    LauncherTurn keys;
    float turned = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        turned -= keys.advance(-1);
    }
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    step(60);
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    step();
    EXPECT_NEAR(shooter->aimDirection(), -135.0f + turned, 0.5f);

    // A fires; X swaps.
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(level->flyingBalls->GetLength(), 1);
    step(10);
    Ball* next = shooter->nextBall;
    press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(shooter->currentBall, next);
    step(10);

    // The shoulders move a focus over the panel; Y loads the focused ball into the launcher.
    engine::FocusRing* panelFocus = scenesearch::find<ControllerPlay>(board)->getPanelFocus();
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    ASSERT_NE(panelFocus->getFocusedItem(), nullptr);
    EXPECT_EQ(panelFocus->getFocusedItem(), panelFocus->getItems().front().get());
    EXPECT_TRUE(panelFocus->isVisible());
    const int loaded = panelFocus->getFocusedItem()->getTag();
    press(SDL_CONTROLLER_BUTTON_Y);
    step(5);
    EXPECT_EQ(shooter->currentBall->functionType, loaded) << "the first panel ball is in the launcher";

    // Start pauses; B closes the pause overlay again.
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(level->gameState, kGameStatePaused);
    step(40);
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(level->gameState, kGameStatePlaying);
    EXPECT_EQ(board->getPauseOverlay()->getParent(), nullptr);

    // Start again, down to Menu, A: the theme select; B from there: the main menu.
    const int flying = level->flyingBalls->GetLength();
    press(SDL_CONTROLLER_BUTTON_START);
    step(40);
    auto* pause = dynamic_cast<PauseLayer*>(board->getPauseOverlay());
    ASSERT_NE(pause, nullptr);
    engine::FocusRing* pauseFocus = pause->getFocusRing();
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(pauseFocus->getFocusedItem(), pauseFocus->getItems()[2].get()) << "Menu, below Resume and Restart";
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(level->flyingBalls->GetLength(), flying) << "A on the overlay fires nothing";
    ASSERT_TRUE(waitFor<LayerThemeSelect>());
    press(SDL_CONTROLLER_BUTTON_B);
    ASSERT_TRUE(waitFor<LayerWelcome>());
}

TEST_F(ControllerPlayTest, UnpluggingLetsGoOfWhatThePadHeld)
{
    ASSERT_TRUE(waitFor<LayerWelcome>());
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->plugged()) << SDL_GetError();
    step();
    // The stick held right moves the focus once, as an arrow held down.
    pad->stick(1.0f, 0.0f);
    step();
    auto* menu = scenesearch::find<LayerWelcome>();
    engine::MenuItem* moved = menu->getFocusRing()->getFocusedItem();
    EXPECT_NE(moved, menu->getFocusRing()->getItems().front().get());
    pad->stick(0.0f, 0.0f);
    pad->set(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad->stick(0.9f, 0.0f);
    step();
    ASSERT_TRUE(engine::GameController::getInstance().isDown(engine::GameController::Button::DPAD_LEFT));
    pad->unplug();
    step();
    const engine::GameController& state = engine::GameController::getInstance();
    EXPECT_EQ(state.connectedCount(), 0);
    EXPECT_FALSE(state.isDown(engine::GameController::Button::DPAD_LEFT)) << "a level would turn the launcher for ever";
    EXPECT_EQ(state.leftStick().x, 0.0f);
    EXPECT_FALSE(state.isInUse());
    EXPECT_GT(game->host().countLogLinesContaining("Controller: \"test pad\" disconnected"), 0);
}
