#pragma once

#include <optional>
#include <string>

#include "gameplay/GameShape.h"

#include "engine/base/Size.h"
#include "engine/director/View.h"
#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

// What the host decides before the game starts. Empty texts and unset values keep the
// defaults: the environment's server settings, a clock seed, the loading screen.
struct GameLaunchSettings {
    // The frame of the view the game makes when the host has not given the director one.
    engine::Size frameSize{1280.0f, 720.0f};
    std::optional<long> seed;
    // "http://host:port" of the web API; the launch adds the fixed paths.
    std::string webApiBase;
    std::string serviceHost;
    int servicePort = 0;
    // 1..110 starts that level right after preloading, without the menus.
    int startLevel = 0;
    // The promoted application while the web API has named none. A host that is no store
    // gives the game's own package, which it reports as installed, so no pop-up promotes it.
    std::string defaultPromotedPackage;
    // Colour symbols on the balls for this run only.
    bool colourSymbols = false;
};

// The application object: runs the launch sequence, and pauses and resumes the game when the
// program leaves and regains the foreground.
class GameApp : public engine::ApplicationDelegate {
public:
    static constexpr float kDesignWidth = shape::kDesignWidth;
    static constexpr float kDesignHeight = shape::kDesignHeight;

    GameApp() = default;
    explicit GameApp(GameLaunchSettings settings) : _settings(std::move(settings)) {}
    // The game's recordings end with it.
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // No-border from a long-to-short side ratio of 1.5 up, show-all below, in either orientation.
    static engine::ResolutionPolicy policyForFrame(const engine::Size& frameSize);
    // The content scale factor, and so the asset pack (1x or 2x), for a view of so many pixels
    // per design unit.
    static float contentScaleForPixels(float pixelsPerUnit);

private:
    void setUpView();
    engine::Scene* firstScene() const;
    void startServices();
    // After an update was taken back for breaking a screen.
    static void rebuildAfterUpdateTakenBack();

    GameLaunchSettings _settings;
};
