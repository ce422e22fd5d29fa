// The main menu against the promotion server and the web API peers: the icon strip shows the
// served icons and cycles, and the promotion box pops on the third menu of the day that knows
// the promoted game.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "Data/ORVUserDefaultManager.h"
#include "Data/ORVUtility.h"
#include "GameSession.h"
#include "Http/ORVHttpManager.h"
#include "Promotion/ORVBridge.h"
#include "Promotion/ORVIconList.h"
#include "Promotion/ORVPopupBox.h"
#include "Server/SocketThread.h"
#include "engine/director/Director.h"
#include "engine/render/Label.h"
#include "engine/render/SoftwareCanvas.h"
#include "http/WebApiPeer.h"
#include "http/ZipBuilder.h"
#include "screens/LayerWelcome.h"
#include "server/PromoPeer.h"
#include "support/TempDirectory.h"
#include "support/WaitUntil.h"

namespace {

using orvgames::ORVIconList;
using orvgames::ORVPopupBox;

const std::vector<std::string> kIcons = {"icon0.png", "icon1.png", "icon2.png"};

// A plain coloured square as PNG bytes.
std::string squarePicture(const std::string& scratch, const engine::Color4B& colour)
{
    std::unique_ptr<engine::SoftwareCanvas> canvas = engine::SoftwareCanvas::create(80, 80);
    if (!canvas) {
        return {};
    }
    canvas->getRenderer().beginFrame(colour);
    const std::string path = scratch + "square.png";
    return canvas->savePng(path) ? glintrail::test::readFile(path) : std::string();
}

// The web API's document names the promoted game and hands out a package with the icons the
// promotion server lists.
void serveUpdate(glintrail::test::WebApiPeer& web, const std::string& scratch)
{
    const engine::Color4B colours[] = {{200, 40, 40, 255}, {40, 120, 220, 255}, {40, 170, 70, 255}};
    std::string entries;
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        const std::string picture = squarePicture(scratch, colours[i]);
        ASSERT_FALSE(picture.empty());
        entries += std::string(i ? "," : "") + R"({"name": ")" + kIcons[i] + R"(", "base64": ")" +
                   orvgames::ORVUtility::base64Encode(picture) + R"("})";
    }
    web.route(R"({"path": "/files/icons.zip", "zip": [)" + entries + "]}");
    web.route(R"({"path": "/mobile-api.php", "document": {"VersionCode": "7", "DownloadFileUrl": ")" +
              web.url("/files/icons.zip") +
              R"(", "NotiTitle": "Try Fernquill Puzzle", "NotiDesc": "Another game from us",
                 "DestPackageName": "com.fernquill.promo0"}})");
}

// Steps the game at about its own pace until `done`, or false after `seconds`.
bool stepUntil(GameSession& game, const std::function<bool()>& done, double seconds = 20.0)
{
    return waitUntil(done, seconds, [&game] {
        game.host().step();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
}

TEST(MainMenuPromotion, TheMenuShowsTheServedIconsAndOnTheThirdMenuOfTheDayThePromotionBox)
{
    TempDirectory data;
    const std::string directory = data.path() + "/";
    PromoPeer promo({"--pictures", "real", "--connections", "10", "--lifetime", "120", "--quiet"});
    ASSERT_NE(promo.port(), 0);
    glintrail::test::WebApiPeer web;
    ASSERT_TRUE(web.isRunning());
    TempDirectory scratch;
    serveUpdate(web, scratch.path() + "/");
    if (HasFatalFailure()) {
        return;
    }
    orvgames::SocketThread* socket = orvgames::SocketThread::getInstance();
    const std::string otherHost = socket->getHost();
    const int otherPort = socket->getPort();
    socket->setHost("127.0.0.1");
    socket->setPort(promo.port());
    orvgames::ORVHttpManager::setWebApiAddress(web.url(""));

    // The first launch fetches the promotion; whether its menu is built before the answers arrive
    // depends on the machine's pace, so the menus are counted from the next day on.
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        orvgames::ORVBridge::setDateSource([launch] { return std::string(launch == 1 ? "2030-01-01" : "2030-01-02"); });
        GameSession game(directory);
        ASSERT_TRUE(game.waitFor<LayerWelcome>());
        if (launch == 1) {
            // The configuration, the package and the promoted game's name arrive while the menu
            // shows; the strip comes with the next menu.
            namespace fs = std::filesystem;
            const std::string config = directory + "config_dir/stage.conf";
            const auto icons = [] {
                return orvgames::ORVHttpManager::getInstance()->activeVersionFolder() + "icon2.png";
            };
            const auto promoted = [] {
                return orvgames::ORVUserDefaultManager::getInstance()->getStringForKey("orv-key-of-dest-packagename",
                                                                                       "");
            };
            ASSERT_TRUE(
                stepUntil(game, [&] { return fs::exists(config) && fs::exists(icons()) && !promoted().empty(); }))
                << "configuration " << fs::exists(config) << ", icons " << fs::exists(icons()) << ", promoted game \""
                << promoted() << "\"; " << promo.report();
            continue;
        }
        ORVIconList* strip = ORVIconList::getInstance();
        ASSERT_NE(strip, nullptr);
        EXPECT_NE(dynamic_cast<LayerWelcome*>(strip->getParent()), nullptr);
        EXPECT_EQ(strip->getIconNames(),
                  (std::vector<std::string>{"icon0.png", "icon1.png", "icon2.png", "icon0.png"}));
        EXPECT_EQ(strip->getIconTargets(), (std::vector<std::string>{"com.fernquill.icon0", "com.fernquill.icon1",
                                                                     "com.fernquill.icon2", "com.fernquill.icon0"}));
        // The strip moves in from the right to its corner, then cycles to the next icon.
        const engine::Vec2 corner = scenesearch::find<LayerWelcome>()->getVisibleOrigin() + engine::Vec2{10, 10};
        ASSERT_TRUE(game.host().runUntil([&] { return strip->getPosition() == corner; }, 120));
        EXPECT_EQ(strip->currentIndex(), 0);
        ASSERT_TRUE(game.host().runUntil([&] { return strip->currentIndex() == 1; }, 60 * 5));
        EXPECT_EQ(ORVPopupBox::getInstance(), nullptr) << "the box waits for the third menu of the day";
        if (launch == 2) {
            continue;
        }
        // Back to the menu once more, as from the theme select: the third menu of the day.
        engine::Director::getInstance()->replaceScene(LayerWelcome::scene());
        ASSERT_TRUE(game.host().runUntil(
            [] { return ORVPopupBox::getInstance() && ORVPopupBox::getInstance()->getScale() == 1.0f; }, 120));
        ORVPopupBox* box = ORVPopupBox::getInstance();
        EXPECT_NE(dynamic_cast<LayerWelcome*>(box->getParent()), nullptr);
        EXPECT_EQ(box->getTitleLabel()->getString(), "Try Fernquill Puzzle");
        EXPECT_EQ(box->getContentLabel()->getString(), "Another game from us");
        EXPECT_EQ(box->getMenu()->getChildren().size(), 2u) << "OK and NO";
        EXPECT_TRUE(game.screenshot(scratch.path() + "/menu.png"));
    }
    orvgames::ORVBridge::setDateSource({});
    orvgames::ORVHttpManager::setWebApiAddress("");
    socket->setHost(otherHost);
    socket->setPort(otherPort);
}

}  // namespace
