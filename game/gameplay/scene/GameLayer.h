#pragma once

#include "gameplay/board/BoardScene.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"

#include "Base/ORVBaseLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/Texture2D.h"

#include <string>

namespace engine {
class Node;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace engine

class EffectLayer;
class KeyboardPlay;

// The scene of one level being played: background, head-up display, the level (through the
// level manager), the launcher controls, the pop-ups, sounds and effects the level manager asks
// for as its BoardScene, and the hand-over to the result screen when the level manager reports a
// win or a loss. Every ball, the launcher and the effects are its children.
class GameLayer : public orvgames::ORVBaseLayer, public BoardScene, public FunctionBallPanelHost {
public:
    static constexpr int ScoreCounterTag = 10086;
    static constexpr int GoldCounterTag = 10087;
    static constexpr int GoldIconTag = 10088;
    static constexpr int PauseShadeTag = 45986;
    static constexpr int kPauseMenuTag = 10089;
    static constexpr int kLevelCounterTag = 10090;
    static constexpr int kScoreBarTag = 10091;
    static constexpr float kGameOverFadeSeconds = 2.5f;
    static constexpr float kLevelFinishedFadeSeconds = 0.3f;
    // Half the side of the square around the launcher where a touch swaps instead of firing.
    static constexpr float kSwapReach = 60.0f;

    // A new scene playing the level manager's current level.
    static engine::Scene* scene();
    // The whole scene: builds the level in init().
    static GameLayer* create();
    // Only the hooks the level manager calls (score, gold, effects), no level: for callers that
    // drive the level manager themselves.
    static GameLayer* createBoard();

    ~GameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    // The right mouse button swaps the launcher's balls, as a tap on the launcher does.
    void onMouseDown(engine::EventMouse* event) override;
    // The launcher turns towards the pointer outside the swap square, as a touch would turn it.
    void onMouseMove(engine::EventMouse* event) override;

    // What the level manager asks of its scene.
    engine::Node* boardNode() override { return this; }
    GameLayer* gameLayer() override { return this; }
    int shownScore() const override { return score; }
    void playSound(const char* path) override;
    void addScore(int points) override;
    void addGold(int amount) override;
    void displayCombos(int combos) override;
    void displayClearScore(int count, const engine::Vec2& position) override;
    void displayExplodeWave(const engine::Vec2& position) override;
    void PlayExplosion(const engine::Vec2& position) override;
    void displayHaloBlue(const engine::Vec2& position) override;
    void createLightning(const engine::Color3B& colour, float duration, float rotation) override;
    void shakeScreen(float distance);
    // While the level is paused the board stands still: everything drawn up to the pause shade
    // (the weather, the decorations, the launcher, balls in flight, the HUD and the panel)
    // keeps its timers and actions waiting; what is drawn over it (the pause panel, the shop,
    // pop-ups) goes on.
    void setBoardPaused(bool paused) override;
    void playMusic(const char* path) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    engine::Sprite* showDangerMask(const engine::Vec2& hole) override;
    void hideDangerMask(engine::Sprite* mask) override;
    void removeDangerMask(engine::Sprite* mask) override;

    void onPausePressed(engine::Ref* sender);
    void onShopPressed(engine::Ref* sender);
    void onSettingPressed(engine::Ref* sender);
    void onCoinChanged(engine::Ref* sender);
    void spriteActionCallback(engine::Node* sender);
    void levelFinished();
    void gameOver();
    // Ends the level's result commit and folds the store's log into its file.
    void storeResult();
    void initExplosionStuff();
    void PostExplosion();

    // The panel side by level: 2 a column at the right edge, 4 at the left.
    static int functionBallPanelMode(int level);
    // "bg/bglv%d.jpg" up to level 80, "bg/bglv%d.png" above.
    static std::string backgroundName(int level);
    // The picture under the background of levels 81 to 110; empty for the others.
    static std::string underlayName(int level);
    static bool pauseButtonAtLeft(int level);

    engine::Node* getPauseMenu() const { return pauseMenu; }
    engine::Node* getHudNode() const { return hudNode; }
    LayerFunctionBallPanel* getFunctionBallPanel() const override { return functionBallPanel; }
    void openShopFromPanel() override { onSettingPressed(nullptr); }
    // Null until the first pause.
    engine::Node* getPauseOverlay() const { return pauseOverlay.get(); }
    EffectLayer* getEffectLayer() const { return effectLayer; }
    engine::Sprite* getExplosionFlash() const { return explosionFlash; }

    int score = 0;
    int gold = 0;

protected:
    // Set before init() for a layer that only hosts a level someone else drives.
    bool boardOnly = false;

private:
    // The square around the launcher where a touch swaps instead of firing, edges included.
    bool isInSwapSquare(const engine::Vec2& at) const;
    void buildBackground(int level);
    void buildHud(int level);
    void buildPauseButton(int level);
    void layoutHud();
    void layoutPauseButton();
    void layoutScreen() override;
    void addDecorationParticles(int level);
    // Shows the pause overlay over a shade and pauses the level.
    void showPauseOverlay();
    // Pauses with the overlay, or closes it and resumes.
    void togglePause();
    void playCoinSpin();

    // Children: the tree owns them.
    LayerFunctionBallPanel* functionBallPanel = nullptr;
    EffectLayer* effectLayer = nullptr;
    KeyboardPlay* keyboardPlay = nullptr;
    engine::Node* hudNode = nullptr;
    engine::Node* pauseMenu = nullptr;
    bool pauseButtonLeft = false;
    engine::Sprite* explosionFlash = nullptr;
    engine::ParticleSystem* smallParticles = nullptr;
    engine::ParticleSystem* smallParticles2 = nullptr;
    engine::ParticleSystem* smokeParticles = nullptr;
    // Made on the first pause and kept until the scene goes.
    engine::RefPtr<engine::Node> pauseOverlay;
    engine::RefPtr<engine::Texture2D> explosionTexture;
};
