#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Promotion/PlatformCalls.h"
#include "platform/desktop/calls/ControllerRumble.h"
#include "platform/desktop/calls/DesktopOpener.h"
#include "platform/desktop/calls/HighScoreTable.h"

namespace glintrail::desktop {

struct DesktopCallsSettings {
    // Where the device identifier and the high-score table live; ends with '/'.
    std::string writableDirectory;
    std::string openerProgram = DesktopOpener::kDefaultProgram;
    // What an invitation links to.
    std::string homePage;
    // Where More games leads when the promotion service lists nothing; empty for no such page.
    std::string moreGamesPage;
    // The game's own package: installed, as far as the game asks.
    std::string ownPackage;
    // The screens the desktop shows in place of the device's own: the high-score table and a
    // short note. Unset, the calls only log.
    std::function<void(const std::vector<HighScoreTable::Entry>&)> showHighScores;
    std::function<void(const std::string& text)> showNote;
    // The level a submitted score was made on (0 when unknown).
    std::function<int()> scoredLevel;
    // Puts text on the clipboard; false when there is none. Unset, the window system's.
    std::function<bool(const std::string& text)> copyToClipboard;
};

// What the desktop does for each method the game asks of the activity: addresses and store
// pages open in the browser, exit ends the game, vibration rumbles a controller, scores go to
// a local table, the device identifier is made once and kept. Advertising and social screens
// do not exist here and only log. A method the activity does not have answers false, 0 or
// nothing, as it does on the device.
class DesktopPlatformCalls final : public orvgames::PlatformCalls {
public:
    static constexpr const char* kDeviceIdFile = "device-id.txt";
    static constexpr const char* kHighScoreFile = "highscores.txt";

    explicit DesktopPlatformCalls(DesktopCallsSettings settings);

    // The build's version code: major × 10000 + minor × 100 + patch.
    static int versionCode();
    // What Invite puts on the clipboard.
    static std::string invitationFor(const std::string& homePage);
    static constexpr const char* kCopiedNote = "Invitation copied to the clipboard";

    void callStaticJavaFunctionByName(const char* name) override;
    void callStaticJavaFunctionByNameINT(const char* name, int value) override;
    void callStaticJavaFunctionByNameSTRING(const char* name, const char* text) override;
    bool callStaticJavaFunctionByNameSTRINGReturnBool(const char* name, const char* text) override;
    int callStaticJavaFunctionByNameReturnInt(const char* name) override;
    std::optional<std::string> callStringStaticJavaFunctionByName(const char* name) override;
    // Only with a configured page.
    bool hasMoreGamesPage() const override;
    // No advertising here.
    bool hasOfferWall() const override { return false; }

    const HighScoreTable& highScores() const { return _highScores; }

private:
    void exitGame(int option);
    void submitScore(int score);
    void showHighScores();
    void showMoreGames();
    void inviteFriends();
    // The window system's clipboard, or the settings' stand-in; false, logged, when it refuses.
    bool copyText(const std::string& text, const char* what);
    const std::string& deviceId();

    DesktopCallsSettings _settings;
    DesktopOpener _opener;
    HighScoreTable _highScores;
    ControllerRumble _rumble;
    std::string _deviceId;  // read or made on first use

    std::unordered_map<std::string, std::function<void()>> _noArgument;
    std::unordered_map<std::string, std::function<void(int)>> _number;
    std::unordered_map<std::string, std::function<void(const std::string&)>> _text;
};

// Installs the desktop's answers as the game's platform calls.
void installDesktopPlatformCalls(DesktopCallsSettings settings);

}  // namespace glintrail::desktop
