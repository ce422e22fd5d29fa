#include "platform/desktop/calls/DesktopPlatformCalls.h"

#include <sys/utsname.h>

#include <SDL.h>

#include <memory>
#include <utility>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "platform/desktop/calls/DeviceId.h"

namespace glintrail::desktop {

namespace {

// What a desktop user is told instead of a screen that only exists on the device.
std::function<void()> logOnly(const char* what)
{
    // Only the pointer is captured, so `what` must outlive the handler, as the string literals
    // passed below do.
    return [what] { engine::log("desktop: %s", what); };
}

// The parts are separated by semicolons, with a space between system name and release, as in
// "desktop;Linux RELEASE;x86_64". If uname fails, "desktop" alone is returned.
std::string describeMachine()
{
    utsname machine{};
    if (uname(&machine) != 0) {
        return "desktop";
    }
    return std::string("desktop;") + machine.sysname + " " + machine.release + ";" + machine.machine;
}

}  // namespace

// The later members read `_settings`, not the parameter, which has been moved from by then; this
// needs `_settings` to stay declared before them. The file name is appended to the directory
// without a separator, hence the required final '/'. Building the table also loads the stored
// scores.
DesktopPlatformCalls::DesktopPlatformCalls(DesktopCallsSettings settings)
    : _settings(std::move(settings)),
      _opener(_settings.openerProgram),
      _highScores(_settings.writableDirectory + kHighScoreFile)
{
    // Both leaderboard names lead to the same local table. A name belongs in the table that
    // matches its argument type, because each call searches just one.
    _noArgument = {
        {"CPP_startBanner", logOnly("no advertising banner on the desktop")},
        {"CPP_showBanner", logOnly("no advertising banner to show on the desktop")},
        {"CPP_hideBanner", logOnly("no advertising banner to hide on the desktop")},
        {"CPP_showOfferWall", logOnly("no full-screen advertising on the desktop")},
        {"CPP_showMore", [this] { showMoreGames(); }},
        {"CPP_showLeaderboard", [this] { showHighScores(); }},
        {"CPP_showAllLeaderboard", [this] { showHighScores(); }},
        {"CPP_googlePlayServiceSignIn", logOnly("no game service to sign in to on the desktop")},
        {"CPP_showAchievement", logOnly("no achievements screen on the desktop")},
        {"CPP_showFacebookAppInviteDialog", [this] { inviteFriends(); }},
    };
    _number = {
        {"CPP_resetBannerPosition",
         [](int code) { engine::log("desktop: no advertising banner to place (position %d)", code); }},
        {"CPP_exit", [this](int option) { exitGame(option); }},
        {"CPP_vibrate",
         [this](int milliseconds) {
             if (!_rumble.rumble(milliseconds)) {
                 engine::log("desktop: no game controller to rumble");
             }
         }},
        {"CPP_submitScore", [this](int score) { submitScore(score); }},
        {"CPP_unlockAchievement",
         [](int number) { engine::log("desktop: no achievements on the desktop (unlock %d)", number); }},
        {"CPP_incrementAchievement",
         [](int number) { engine::log("desktop: no achievements on the desktop (increment %d)", number); }},
    };
    // These calls have no result to give the game, so the opener's return values are dropped and a
    // refusal shows only in the log.
    _text = {
        {"CPP_showFacebookPostStatusUpdateDialog",
         [](const std::string&) { engine::log("desktop: no social post dialog on the desktop"); }},
        {"CPP_openUrl", [this](const std::string& address) { _opener.openUrl(address); }},
        {"CPP_gotoMarket", [this](const std::string& package) { _opener.openStorePage(package); }},
    };
}

void DesktopPlatformCalls::callStaticJavaFunctionByName(const char* name)
{
    if (auto found = _noArgument.find(name); found != _noArgument.end()) {
        found->second();
        return;
    }
    engine::log("desktop: no platform method %s()V", name);
}

void DesktopPlatformCalls::callStaticJavaFunctionByNameINT(const char* name, int value)
{
    if (auto found = _number.find(name); found != _number.end()) {
        found->second(value);
        return;
    }
    engine::log("desktop: no platform method %s(I)V", name);
}

void DesktopPlatformCalls::callStaticJavaFunctionByNameSTRING(const char* name, const char* text)
{
    if (auto found = _text.find(name); found != _text.end()) {
        // Building a std::string from a null pointer is undefined, so null becomes the empty
        // string, which the opener refuses as an address and as a package name.
        found->second(text ? text : "");
        return;
    }
    engine::log("desktop: no platform method %s(Ljava/lang/String;)V", name);
}

bool DesktopPlatformCalls::callStaticJavaFunctionByNameSTRINGReturnBool(const char* name, const char* text)
{
    if (std::string(name) == "CPP_copyText") {
        return copyText(text ? text : "", "the text");
    }
    // Nothing the game promotes is installed on a desktop, but the game itself is.
    if (std::string(name) != "checkAppInstalled") {
        engine::log("desktop: no platform method %s(Ljava/lang/String;)Z", name);
        return false;
    }
    return !_settings.ownPackage.empty() && text && _settings.ownPackage == text;
}

int DesktopPlatformCalls::callStaticJavaFunctionByNameReturnInt(const char* name)
{
    if (std::string(name) == "getAppVersion") {
        return versionCode();
    }
    engine::log("desktop: no platform method %s()I", name);
    return 0;
}

std::optional<std::string> DesktopPlatformCalls::callStringStaticJavaFunctionByName(const char* name)
{
    std::string method = name;
    if (method == "getUUID") {
        return deviceId();
    }
    if (method == "getExtraDeviceString") {
        return describeMachine();
    }
    engine::log("desktop: no platform method %s()Ljava/lang/String;", name);
    // An empty optional, unlike an empty string, tells the caller that there is no such method.
    return std::nullopt;
}

int DesktopPlatformCalls::versionCode()
{
    // The value is a macro fixed when the program is compiled.
    return GLINTRAIL_VERSION_CODE;
}

const std::string& DesktopPlatformCalls::deviceId()
{
    // An empty string marks the identifier as not loaded yet. The loader returns a full UUID even
    // when it can't store one, so the file is consulted once and the answer stays the same for the
    // whole run. The returned reference is valid as long as this object.
    if (_deviceId.empty()) {
        _deviceId = loadOrCreateDeviceId(_settings.writableDirectory + kDeviceIdFile);
    }
    return _deviceId;
}

void DesktopPlatformCalls::exitGame(int option)
{
    // Every exit option ends the game here; the device's own exit screens do not exist.
    engine::log("desktop: exit (option %d)", option);
    // Settings are flushed before the director is told to end, so they don't depend on what still
    // runs afterwards.
    engine::UserDefault::getInstance().flush();
    engine::Director::getInstance()->end();
}

void DesktopPlatformCalls::showHighScores()
{
    engine::log("desktop: high scores: %s", _highScores.describe().c_str());
    // The scores are logged in any case; the screen is optional, and calling an empty
    // std::function would throw.
    if (_settings.showHighScores) {
        _settings.showHighScores(_highScores.entries());
    }
}

void DesktopPlatformCalls::showMoreGames()
{
    if (_settings.moreGamesPage.empty()) {
        engine::log("desktop: no more-games page is configured");
        return;
    }
    engine::log("desktop: more games on %s", _settings.moreGamesPage.c_str());
    _opener.openUrl(_settings.moreGamesPage);
}

bool DesktopPlatformCalls::hasMoreGamesPage() const
{
    return !_settings.moreGamesPage.empty();
}

std::string DesktopPlatformCalls::invitationFor(const std::string& homePage)
{
    return "Come and play Glintrail with me: roll, match and clear the marble chains! " + homePage;
}

bool DesktopPlatformCalls::copyText(const std::string& text, const char* what)
{
    const bool copied =
        _settings.copyToClipboard ? _settings.copyToClipboard(text) : SDL_SetClipboardText(text.c_str()) == 0;
    if (!copied) {
        engine::logWarning("desktop: cannot copy %s to the clipboard: %s", what,
                           _settings.copyToClipboard ? "no clipboard" : SDL_GetError());
    }
    return copied;
}

void DesktopPlatformCalls::inviteFriends()
{
    engine::log("desktop: no social invite dialog on the desktop");
    if (!copyText(invitationFor(_settings.homePage), "the invitation")) {
        return;
    }
    engine::log("desktop: invitation copied to the clipboard");
    if (_settings.showNote) {
        _settings.showNote(kCopiedNote);
    }
}

void DesktopPlatformCalls::submitScore(int score)
{
    // Places start at 1, which lets 0 mean "not in the table" and serve as the false branch. The
    // level is 0 when no callback supplies it.
    if (int place = _highScores.submit(score, _settings.scoredLevel ? _settings.scoredLevel() : 0)) {
        engine::log("desktop: score %d is number %d of the high scores", score, place);
    } else {
        engine::log("desktop: score %d did not make the high scores", score);
    }
}

void installDesktopPlatformCalls(DesktopCallsSettings settings)
{
    // The object is created on the heap and only its pointer is handed over, so the `this`
    // captured by its handlers stays valid.
    orvgames::setPlatformCalls(std::make_unique<DesktopPlatformCalls>(std::move(settings)));
}

}  // namespace glintrail::desktop
