#include "Promotion/ORVBridge.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Base/ORVAudioManager.h"
#include "Data/ORVUserDefaultManager.h"
#include "Data/ORVUtility.h"
#include "GlintrailSettings.h"
#include "Http/ORVHttpManager.h"
#include "Promotion/AfterDelay.h"
#include "Promotion/ORVIconList.h"
#include "Promotion/ORVInterstitial.h"
#include "Promotion/ORVPopupBox.h"
#include "Promotion/PlatformCalls.h"
#include "Server/ProtoLayer.h"
#include "engine/actions/ScaleActions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"

namespace orvgames {

namespace {

constexpr const char* kPackageName = "com.fernquill.glintrail";
constexpr const char* kStoreName = "samsung";
constexpr const char* kNoBanner = "ProtoLayer::getInstance()->getBannerFlag() == 0, we won't show banner";

// today() must give the same form, year-month-day with leading zeros, because whole texts are
// compared.
constexpr std::array<const char*, 7> kQuietDates = {
    "2016-08-02", "2016-08-03", "2016-08-04", "2016-08-05", "2016-08-06", "2016-08-07", "2016-08-08",
};

// The offer-wall units the bridge keeps itself, scrambled with key A.
constexpr const char* kOfferWallUnitGeneral = "Rk4OS0NAQlpeS0dAAElKXlRAUlg=";
constexpr const char* kOfferWallUnitSecondStore = "Rk4OS0NAQlpeS0dAAF1KU15cVxlGQlhKXA==";

// Holds the replaceable clock behind today(). A function-local static is built at first use, so it
// does not depend on the order in which globals are built.
ORVBridge::DateSource& dateSource()
{
    static ORVBridge::DateSource source;
    return source;
}

std::string today()
{
    // With no source set, the date comes from ORVUtility::getCurrentDate.
    return dateSource() ? dateSource()() : ORVUtility::getCurrentDate();
}

// Lasts as long as the process and is not saved; resetState puts these defaults back.
struct BridgeState {
    bool initialised = false;
    LaunchArguments arguments;  // as given, identifiers still scrambled
    std::string storeName;
    int popupFrequency = -1;  // negative until the first pop-up request with a layer
    bool offerWallShownOnce = false;
};

// Gives out a reference to the one shared object. resetState assigns over that object, so
// references taken earlier stay valid and see the new values.
BridgeState& state()
{
    static BridgeState bridge;
    return bridge;
}

std::string unscramble(const std::string& text, unsigned char key)
{
    return ORVUtility::simpleDecrypt(text.c_str(), static_cast<char>(key));
}

// Argument n as the table numbers them, from 1.
const std::string& argument(int n)
{
    // n must be at least 1: argument(6) reads arguments[5], the slot init2 may replace, while 0
    // would wrap round to a huge index.
    return state().arguments[static_cast<std::size_t>(n - 1)];
}

bool onSecondStore()
{
    return state().storeName == "amazon";
}

PlatformCalls& platform()
{
    return getPlatformCalls();
}

// Boxes grow in from nothing.
void growIn(ORVPopupBox* box, float delay)
{
    box->setScale(0.01f);
    // While the delay runs the box stays at 0.01 of its size; then it takes half a second to reach
    // full size.
    box->runAction(afterDelay(delay, engine::ScaleTo::create(0.5f, 1.0f)));
}

// parent must not be null; showPopupBox checks it before calling.
void showPromotionBox(engine::Layer* parent, PopupBoxButtonStyle style, float delay)
{
    ORVPopupBox* box = ORVPopupBox::create(style);
    // Leaving before the backing is added keeps the scene from being dimmed with no box on it.
    if (!box) {
        return;
    }
    // Black at alpha 150 of 255, one level below the box at 1199, so it darkens the scene and not
    // the box.
    auto* backing = engine::LayerColor::create(engine::Color4B{0, 0, 0, 150});
    parent->addChild(backing, 1198);
    box->setBackingLayer(backing);
    box->setPosition(box->getVisibleCenter());
    parent->addChild(box, 1199);
    growIn(box, delay);
}

void showUpdateBox(engine::Layer* parent, float delay)
{
    if (!parent) {
        return;
    }
    ORVPopupBox* box = ORVPopupBox::create(kPopupBoxButtonStyleUpdateNo);
    if (!box) {
        return;
    }
    box->setTitle("New Version!", 30);
    box->setContentText("There is a new version available,would you like to upgrade now?", 25, 50, 100);
    box->setPosition(box->getVisibleCenter());
    parent->addChild(box, 1199);
    growIn(box, delay);
}

}  // namespace

void ORVBridge::init(const LaunchArguments& arguments)
{
    BridgeState& bridge = state();
    // The first arguments stand: a second call changes nothing until resetState has run.
    if (bridge.initialised) {
        return;
    }
    bridge.initialised = true;
    bridge.arguments = arguments;
    bridge.storeName = kStoreName;
    // Comes after the arguments are stored, because it may replace one of them.
    init2();
}

void ORVBridge::init2()
{
    std::string localId = ORVUserDefaultManager::getInstance()->getStringForKey("testadmobid", "");
    if (!localId.empty()) {
        // This is argument 6, which getID returns for 0x10014. getID unscrambles it with key A
        // whichever way it got here, so the saved text must be scrambled like the argument it
        // replaces.
        state().arguments[5] = localId;
        engine::log("ORVGAMES: find id in local=%s", localId.c_str());
    }
}

// Looks up an identifier by its code. Scrambled arguments are decoded at the time of the call,
// with the key that belongs to their slot; 1, 2, 8 and 9 are returned as stored. An unknown code
// gives the text "ERROR", so a caller cannot detect it by testing for an empty string.
std::string ORVBridge::getID(int code)
{
    using namespace glintrail::settings;
    switch (code) {
        case 0x10014:
            return unscramble(argument(6), kBridgeKeyA);
        case 0x10015:
            return unscramble(argument(11), kBridgeKeyB);
        case 0x10016:
            return argument(1);
        case 0x10017:
            return onSecondStore() ? argument(9) : argument(8);
        case 0x10018:
            return argument(2);
        case 0x10019:
            return kStoreName;
        case 0x1001A:
            // An argument that was not given yields an empty text without going through the
            // decoding.
            return argument(3).empty() ? "" : unscramble(argument(3), kBridgeKeyC);
        case 0x10024:
        case 0x10025:
            return unscramble(onSecondStore() ? kOfferWallUnitSecondStore : kOfferWallUnitGeneral, kBridgeKeyA);
        case 0x10029:
            return argument(4).empty() ? "" : unscramble(argument(4), kBridgeKeyB);
        case 0x10067:
            return unscramble(argument(5), kBridgeKeyB);
        case 0x10068:
            return state().storeName;
        case 0x10069: {
            const engine::Size& window = engine::Director::getInstance()->getWinSize();
            // The comparison is strict: 1280 by 720 is landscape, and a square window counts as
            // portrait.
            return window.width > window.height ? "landscape" : "portrait";
        }
        case 0x1006A:
            return unscramble(argument(12), kBridgeKeyB);
        case 0x1006B:
            return unscramble(argument(14), kBridgeKeyB);
        case 0x1006C:
            return "release";
        default:
            return "ERROR";
    }
}

// On a listed day banners, pop-up boxes and offer walls are left out, showMore goes straight to
// the platform's page and exit takes the plain option. resetBannerPosition and checkNewVersion do
// not ask.
bool ORVBridge::isQuietDate()
{
    return std::find(kQuietDates.begin(), kQuietDates.end(), today()) != kQuietDates.end();
}

void ORVBridge::startBanner()
{
    if (isQuietDate()) {
        return;
    }
    // A flag of 0 switches banners off, and other values let the call through. On a quiet date the
    // function has returned before the flag is read.
    if (ProtoLayer::getInstance()->getBannerFlag() == 0) {
        engine::log("%s", kNoBanner);
        return;
    }
    platform().callStaticJavaFunctionByName("CPP_startBanner");
}

void ORVBridge::showBanner()
{
    if (isQuietDate()) {
        return;
    }
    engine::log("ORVGAMES: ORVBridge::showBanner called!");
    if (ProtoLayer::getInstance()->getBannerFlag() == 0) {
        engine::log("%s", kNoBanner);
        return;
    }
    platform().callStaticJavaFunctionByName("CPP_showBanner");
}

// Goes through the same two tests as showBanner; when either one blocks, no hide call reaches the
// platform.
void ORVBridge::hideBanner()
{
    if (isQuietDate()) {
        return;
    }
    engine::log("ORVGAMES: ORVBridge::hideBanner called!");
    if (ProtoLayer::getInstance()->getBannerFlag() != 0) {
        platform().callStaticJavaFunctionByName("CPP_hideBanner");
    }
}

void ORVBridge::resetBannerPosition(int code)
{
    engine::log("ORVGAMES: ORVBridge::resetBannerPosition called!");
    platform().callStaticJavaFunctionByNameINT("CPP_resetBannerPosition", code);
}

namespace {

ORVBridge::GameListView& gameListView()
{
    static ORVBridge::GameListView view;
    return view;
}

std::string textOf(const char* text)
{
    return text ? text : "";
}

enum class MoreGamesAnswer { kNothing, kHostPage, kGameList, kOfferWall, kLink, kFirstPopup };

// What More games does now, decided once for showMore and canShowMore alike.
MoreGamesAnswer moreGamesAnswer(std::vector<PromotedGame>* listed, std::string* target)
{
    if (ORVBridge::isQuietDate()) {
        return platform().hasMoreGamesPage() ? MoreGamesAnswer::kHostPage : MoreGamesAnswer::kNothing;
    }
    *listed = ORVBridge::listedGames();
    if (gameListView() && !listed->empty()) {
        return MoreGamesAnswer::kGameList;
    }
    ProtoLayer* service = ProtoLayer::getInstance();
    if (service->getShowMoreFlag() == 1 && platform().hasOfferWall()) {
        return MoreGamesAnswer::kOfferWall;
    }
    if (std::string link = service->getShowMoreLink(); !link.empty()) {
        *target = std::move(link);
        return MoreGamesAnswer::kLink;
    }
    int count = 0;
    PopupDataItem** entries = service->getPopupArray(&count);
    for (int i = 0; entries && i < count; ++i) {
        const std::string popupTarget = textOf(entries[i]->platformuniqueid);
        const bool listedTarget = std::any_of(listed->begin(), listed->end(),
                                              [&](const PromotedGame& game) { return game.target == popupTarget; });
        if (listedTarget) {
            *target = popupTarget;
            return MoreGamesAnswer::kFirstPopup;
        }
    }
    // Nothing to promote: the platform's own page of more games, where it has one (without, the
    // button is hidden).
    return platform().hasMoreGamesPage() ? MoreGamesAnswer::kHostPage : MoreGamesAnswer::kNothing;
}

}  // namespace

void ORVBridge::showMore()
{
    std::vector<PromotedGame> listed;
    std::string target;
    switch (moreGamesAnswer(&listed, &target)) {
        case MoreGamesAnswer::kHostPage:
            platform().callStaticJavaFunctionByName("CPP_showMore");
            break;
        case MoreGamesAnswer::kGameList:
            engine::log("ORVGAMES: ORVBridge::showMore lists %zu games", listed.size());
            gameListView()(listed);
            break;
        case MoreGamesAnswer::kOfferWall:
            platform().callStaticJavaFunctionByName("CPP_showOfferWall");
            break;
        case MoreGamesAnswer::kLink:
        case MoreGamesAnswer::kFirstPopup:
            gotoMarket(target.c_str());
            break;
        case MoreGamesAnswer::kNothing:
            engine::log("ORVGAMES: ORVBridge::showMore has nothing to show");
            break;
    }
}

bool ORVBridge::canShowMore()
{
    std::vector<PromotedGame> listed;
    std::string target;
    return moreGamesAnswer(&listed, &target) != MoreGamesAnswer::kNothing;
}

std::vector<PromotedGame> ORVBridge::listedGames()
{
    std::vector<PromotedGame> games;
    const auto add = [&games](PopupDataItem** entries, int count) {
        for (int i = 0; entries && i < count; ++i) {
            const PopupDataItem& entry = *entries[i];
            PromotedGame game{textOf(entry.promotiontitle), textOf(entry.promotiontext), textOf(entry.filename),
                              textOf(entry.platformuniqueid)};
            const bool known = std::any_of(games.begin(), games.end(),
                                           [&](const PromotedGame& other) { return other.target == game.target; });
            if (known || isAppInstalled(game.target)) {
                continue;
            }
            if (game.title.empty()) {
                game.title = game.target;
            }
            games.push_back(std::move(game));
        }
    };
    ProtoLayer* service = ProtoLayer::getInstance();
    int count = 0;
    PopupDataItem** popups = service->getPopupArray(&count);
    add(popups, popups ? count : 0);
    count = 0;
    PopupDataItem** icons = service->getIconArray(&count);
    add(icons, icons ? count : 0);
    return games;
}

void ORVBridge::setGameListView(GameListView view)
{
    gameListView() = std::move(view);
}

void ORVBridge::showOfferWall(engine::Layer* parent, ORVInterstitialMoveStyle style, float a, float b, float c, float d)
{
    if (isQuietDate()) {
        return;
    }
    int draw = ORVUtility::randomNumber(0, 100);
    int percent = ProtoLayer::getInstance()->getPopupPercent();
    engine::log("ORVGAMES: ORVBridge::showOfferWall called!,randomNumber=%d,_thirdPartyInterstitialPercentage=%d", draw,
                percent);
    // With a percentage of 30, a draw of 30 still takes the third-party ad and 31 goes on to the
    // kit's own interstitial.
    if (draw <= percent) {
        engine::log("ORVGAMES: show third party interstitial ad");
        platform().callStaticJavaFunctionByName("CPP_showOfferWall");
        return;
    }
    engine::log("ORVGAMES: show ORV-Interstitial AD");
    // Without a parent, the first child of the running scene is used if it is a Layer. For another
    // kind of node dynamic_cast gives null, and the third-party ad is shown instead.
    if (!parent) {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (scene && !scene->getChildren().empty()) {
            parent = dynamic_cast<engine::Layer*>(scene->getChildren().front().get());
        }
    }
    if (!parent) {
        engine::logWarning("ORVGAMES: WARNING,maybe we are in a SCENE Transition,cant find parent node");
        engine::logWarning("ORVGAMES: WARNING,no orvinterstitial parent node,we instead show mobilecore");
        platform().callStaticJavaFunctionByName("CPP_showOfferWall");
        return;
    }
    ORVInterstitial::showORVInterstitial(parent, style, a, b, c, d, engine::Size{});
}

void ORVBridge::showOfferWallOnlyOnce(engine::Layer* parent, float delay, ORVInterstitialMoveStyle style, float a,
                                      float b, float moveDuration)
{
    BridgeState& bridge = state();
    if (bridge.offerWallShownOnce) {
        return;
    }
    // Set before the request, so one that a quiet date blocks uses up the turn as well.
    bridge.offerWallShownOnce = true;
    // The order changes here: moveDuration is passed as c and delay as d.
    showOfferWall(parent, style, a, b, moveDuration, delay);
}

void ORVBridge::checkNewVersion(engine::Layer* parent, engine::Size /*size*/, float delay)
{
    ORVUserDefaultManager* settings = ORVUserDefaultManager::getInstance();
    const std::string date = today();
    if (settings->getStringForKey("key011", "") == date) {
        engine::log("ORVGAMES: we  have already checked it today,don't check now");
        return;
    }
    // Stored before the versions are compared, so the check runs once a day whatever it finds,
    // also when there is no parent to show the box on.
    settings->setStringForKey("key011", date);

    int installed = getAppVersion();
    int known = settings->getIntegerForKey("orv-app-current-version", 1);
    // Either source is enough: the version saved in the settings or the one the HTTP manager holds
    // now. With nothing saved known is 1, so an installed version 5 and a 7 from the manager still
    // bring up the box. Equal versions do not.
    if (known > installed || ORVHttpManager::getInstance()->getAppCurrentVersion() > installed) {
        engine::log("ORVGAMES: New Version Available: current version:%d,new version:%d", installed, known);
        showUpdateBox(parent, delay);
    } else {
        engine::log("ORVGAMES: No New Version: current version:%d,new version:%d", installed, known);
    }
}

void ORVBridge::showPopupBox(engine::Layer* parent, PopupBoxButtonStyle style, engine::Size /*size*/, float delay,
                             int frequency)
{
    if (isQuietDate() || !parent) {
        return;
    }
    BridgeState& bridge = state();
    // The first request that gets this far fixes the frequency, and later values of the argument
    // have no effect. It is kept at 1 or more because it is the divisor below.
    if (bridge.popupFrequency < 0) {
        bridge.popupFrequency = std::max(frequency, 1);
    }
    ORVUserDefaultManager* settings = ORVUserDefaultManager::getInstance();
    std::string promoted = settings->getStringForKey("orv-key-of-dest-packagename", "");
    // With nothing saved the name is empty and counts as installed, so the request ends here
    // without being counted.
    if (isAppInstalled(promoted)) {
        engine::log("ORVGAMES: this app is already installed:%s", promoted.c_str());
        return;
    }
    const std::string date = today();
    // key009 holds the day that the counter in key010 belongs to; on a new day the count starts
    // again from 0.
    if (settings->getStringForKey("key009", "") != date) {
        settings->setIntegerForKey("key010", 0);
        settings->setStringForKey("key009", date);
    }
    int requests = settings->getIntegerForKey("key010", 0) + 1;
    settings->setIntegerForKey("key010", requests);
    // With a frequency of 3, two requests are counted and the third shows the box and restarts the
    // count. The count is saved but the frequency is not, so a new session may find 4 saved under
    // a frequency of 3: request 5 passes quietly and request 6 shows the box.
    if (requests % bridge.popupFrequency == 0) {
        settings->setIntegerForKey("key010", 0);
        showPromotionBox(parent, style, delay);
    }
}

void ORVBridge::increasePopupFrequency()
{
    // Until a promotion box has been asked for there is no frequency to grow; growing the
    // unset one would make it 0 and the next request would divide by it.
    if (state().popupFrequency > 0) {
        ++state().popupFrequency;
    }
}

int ORVBridge::getPopupFrequency()
{
    return state().popupFrequency;
}

// Sends web addresses straight to openUrl and the rest to gotoMarket, which in turn hands store
// links over to openUrl.
void ORVBridge::openTarget(const std::string& target)
{
    if (ORVUtility::beginWith(target, "http://") || ORVUtility::beginWith(target, "https://")) {
        openUrl(target.c_str());
    } else {
        gotoMarket(target.c_str());
    }
}

void ORVBridge::gotoMarket(const char* name)
{
    // A null pointer becomes an empty text before the log's %s and beginWith see it.
    name = name ? name : "";
    engine::log("ORVGAMES: ORVBridge::gotoMarket called!,packageName=%s", name);
    if (ORVUtility::beginWith(name, "http") || ORVUtility::beginWith(name, "market://details?id=")) {
        engine::log("ORVGAMES: this packagename is an url,we now open in url");
        openUrl(name);
        return;
    }
    platform().callStaticJavaFunctionByNameSTRING("CPP_gotoMarket", name);
}

void ORVBridge::openUrl(const char* url)
{
    url = url ? url : "";
    engine::log("ORVGAMES: ORVBridge::openUrl called!,url=%s", url);
    platform().callStaticJavaFunctionByNameSTRING("CPP_openUrl", url);
}

void ORVBridge::rateThisApp()
{
    gotoMarket(getPackageName().c_str());
}

bool ORVBridge::isAppInstalled(const std::string& name)
{
    // The answer for an empty name is true on purpose of the callers: showMore and showPopupBox
    // promote what is not installed, so neither goes on with a target that has no name.
    if (name.empty()) {
        engine::logWarning("ERROR,packageName is empty!!!!!!!!!!!!!!!!!!!");
        return true;
    }
    engine::log("ORVGAMES: ORVBridge::isAppInstalled called! packageName=%s", name.c_str());
    return platform().callStaticJavaFunctionByNameSTRINGReturnBool("checkAppInstalled", name.c_str());
}

int ORVBridge::getAppVersion()
{
    return platform().callStaticJavaFunctionByNameReturnInt("getAppVersion");
}

std::string ORVBridge::getPackageName()
{
    return kPackageName;
}

std::string ORVBridge::getCurrentLange()
{
    return engine::Application::getInstance().getCurrentLanguageCode();
}

std::string ORVBridge::GetDevieUUID()
{
    // The platform's answer is optional; when there is none the caller gets an empty text, as in
    // GetDevieExtraInfo.
    return platform().callStringStaticJavaFunctionByName("getUUID").value_or("");
}

std::string ORVBridge::GetDevieExtraInfo()
{
    return platform().callStringStaticJavaFunctionByName("getExtraDeviceString").value_or("");
}

bool ORVBridge::isFileExist(const std::string& name)
{
    engine::log("ORVGAMES: isFileExist invoked,filename=%s", name.c_str());
    return engine::FileUtils::getInstance().isFileExist(name);
}

void ORVBridge::submitScore(int score)
{
    engine::log("ORVGAMES: ORVBridge::submitScore called!");
    // An equal score is still sent: if getCurrentScore gives 500, then 499 is held back and 500
    // goes through.
    if (score < ORVUserDefaultManager::getInstance()->getCurrentScore(true)) {
        engine::logWarning("ORVGAMES: WARNING: newScore < oldScore, WE WON'T SUBMIT SCORE TO SERVER");
        return;
    }
    platform().callStaticJavaFunctionByNameINT("CPP_submitScore", score);
}

void ORVBridge::showLeaderboard()
{
    platform().callStaticJavaFunctionByName("CPP_showLeaderboard");
}

void ORVBridge::showAllLeaderboard()
{
    platform().callStaticJavaFunctionByName("CPP_showAllLeaderboard");
}

void ORVBridge::googlePlayServiceSignIn()
{
    platform().callStaticJavaFunctionByName("CPP_googlePlayServiceSignIn");
}

// The bridge keeps no record of being signed in, so this passes the request on at each call.
void ORVBridge::makeSureServiceSignIn()
{
    googlePlayServiceSignIn();
}

void ORVBridge::showAchievement()
{
    platform().callStaticJavaFunctionByName("CPP_showAchievement");
}

void ORVBridge::unlockAchievement(int number)
{
    platform().callStaticJavaFunctionByNameINT("CPP_unlockAchievement", number);
}

void ORVBridge::incrementAchievement(int number)
{
    platform().callStaticJavaFunctionByNameINT("CPP_incrementAchievement", number);
}

void ORVBridge::vibrate(int milliseconds)
{
    engine::log("ORVGAMES: ORVBridge::vibrate called!");
    platform().callStaticJavaFunctionByNameINT("CPP_vibrate", milliseconds);
}

bool ORVBridge::copyText(const std::string& text)
{
    return platform().callStaticJavaFunctionByNameSTRINGReturnBool("CPP_copyText", text.c_str());
}

void ORVBridge::showFacebookAppInvite()
{
    platform().callStaticJavaFunctionByName("CPP_showFacebookAppInviteDialog");
}

void ORVBridge::showFacebookPostStatusUpdate(const std::string& a, const std::string& b, const std::string& c,
                                             const std::string& d)
{
    // The platform function takes a single text, so the four parts travel as one with
    // "delphisplit" between them. The separator is not escaped, so a part must not contain it.
    // Empty parts keep their place, and there are three separators for the four parts.
    std::string joined = a + "delphisplit" + b + "delphisplit" + c + "delphisplit" + d;
    engine::log("ORVBridge::showFacebookPostStatusUpdate:%s", joined.c_str());
    platform().callStaticJavaFunctionByNameSTRING("CPP_showFacebookPostStatusUpdateDialog", joined.c_str());
}

void ORVBridge::exit(ExitOptions option)
{
    engine::log("ORVGAMES: ORVBridge::exit called!");
    // On a quiet date the caller's option is replaced by the plain one.
    platform().callStaticJavaFunctionByNameINT("CPP_exit", isQuietDate() ? kExitOptionsPlain : option);
}

// Ends the shared managers and views. The bridge's own state and the date source are left as they
// are; resetState clears the former.
void ORVBridge::destroyInstance()
{
    ORVHttpManager::destroyInstance();
    ORVUserDefaultManager::destroyInstance();
    ORVAudioManager::destroyInstance();
    ORVIconList::destroyInstance();
    ORVInterstitial::destroyInstance();
}

// The source decides both the quiet dates and the daily keys in the settings. Passing an empty one
// goes back to ORVUtility::getCurrentDate.
void ORVBridge::setDateSource(DateSource source)
{
    dateSource() = std::move(source);
}

// Afterwards init accepts arguments again, the pop-up frequency is unset and the offer wall may
// have its one showing again. Saved settings, such as the day's request count, stay.
void ORVBridge::resetState()
{
    state() = BridgeState{};
}

}  // namespace orvgames
