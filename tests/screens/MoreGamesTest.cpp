// More games on the main menu: shown only with something behind it, and then the games the
// promotion service lists in the game's own list, or the host's page of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Promotion/ORVBridge.h"
#include "ScreenFixture.h"
#include "Server/BaseResponseMsg.h"
#include "Server/ProtoFrame.h"
#include "Server/ProtoLayer.h"
#include "engine/render/Label.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/MenuItem.h"
#include "screens/LayerWelcome.h"
#include "screens/MoreGamesLayer.h"
#include "server/ConfigBuilder.h"

namespace {

// A host with or without a page of more games of its own.
class HostWithPage final : public RecordingPlatformCalls {
public:
    HostWithPage(std::vector<std::string>* calls, bool page) : RecordingPlatformCalls(calls), _page(page) {}
    bool hasMoreGamesPage() const override { return _page; }

private:
    bool _page;
};

class MoreGamesTest : public ScreenFixture {
protected:
    void TearDown() override
    {
        orvgames::ProtoLayer::destroyInstance();
        ScreenFixture::TearDown();
    }
    void useHost(bool page) { orvgames::setPlatformCalls(std::make_unique<HostWithPage>(&platformCalls, page)); }
    // A first launch: no configuration in memory or in the cache.
    static void forgetService()
    {
        const std::string cache = orvgames::ProtoLayer::getInstance()->getConfigDir();
        orvgames::ProtoLayer::destroyInstance();
        std::filesystem::remove_all(cache);
    }
    // The promotion server's answer arriving, as the socket thread hands it over.
    static void receiveConfig(const ConfigContents& contents)
    {
        orvgames::ProtoLayer* service = orvgames::ProtoLayer::getInstance();
        service->setGameId("glintrail");
        service->getConfig();
        orvgames::BaseResponseMsg delivery(&makeConfig(contents)->base, kMessageTypeGetConfigResult);
        service->dispatchResponseCallbacks(&delivery);
        service->waitForCacheWrites();
    }
    static engine::MenuItem* moreGamesButton(LayerWelcome* screen)
    {
        const engine::Vec2 at = screen->getVisibleCenter() + engine::Vec2{153, 10};
        for (const auto& child : screen->getChildren()) {
            for (const auto& item : child->getChildren()) {
                if (auto* button = dynamic_cast<engine::MenuItem*>(item.get()); button && button->getPosition() == at) {
                    return button;
                }
            }
        }
        return nullptr;
    }
    // The texts a layer shows, in the order they were added.
    static std::vector<std::string> textsOf(const engine::Node* layer)
    {
        std::vector<std::string> texts;
        for (const auto& child : layer->getChildren()) {
            if (const auto* label = dynamic_cast<const engine::Label*>(child.get())) {
                texts.push_back(label->getString());
            }
        }
        return texts;
    }
    static bool contains(const std::vector<std::string>& texts, const std::string& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(MoreGamesTest, ShownOnlyWithGamesOrAPageAndThenShowsThem)
{
    ConfigContents listing;
    listing.showMoreFlag = 0;
    listing.popups = {{"com.fernquill.puzzle", "", "", nullptr, "Fernquill Puzzle", "Slide the tiles"},
                      {"https://fernquill.example/cards", "", "", nullptr, "Fernquill Cards"}};
    listing.iconItems = {{"com.fernquill.puzzle", "", ""}, {"com.fernquill.golf", "", ""}};
    const struct Case {
        const char* name;
        bool hostPage;
        bool listed;
        std::vector<std::string> shown;  // the list's titles; empty: no list
        const char* opened;              // the host's call on More games; null: none
    } cases[] = {
        {"nothing to show", false, false, {}, nullptr},
        {"the service lists games",
         false,
         true,
         {"Fernquill Puzzle", "Fernquill Cards", "com.fernquill.golf"},
         nullptr},
        {"the host has a page", true, false, {}, "CPP_showMore"},
        {"both: the service's games",
         true,
         true,
         {"Fernquill Puzzle", "Fernquill Cards", "com.fernquill.golf"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useHost(c.hostPage);
        forgetService();
        show(LayerWelcome::scene());
        LayerWelcome* screen = find<LayerWelcome>();
        ASSERT_NE(screen, nullptr);
        engine::MenuItem* more = moreGamesButton(screen);
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->isVisible(), c.hostPage) << "as the menu is built, before the service answers";
        if (c.listed) {
            receiveConfig(listing);
        }
        const bool offered = c.hostPage || c.listed;
        ASSERT_EQ(more->isVisible(), offered) << "once the service has answered";
        if (!offered) {
            continue;
        }
        platformCalls.clear();
        tap(more);
        host().step();
        MoreGamesLayer* list = find<MoreGamesLayer>();
        if (c.shown.empty()) {
            EXPECT_EQ(list, nullptr);
        } else {
            ASSERT_NE(list, nullptr);
            std::vector<std::string> titles;
            for (const orvgames::PromotedGame& game : list->getGames()) {
                titles.push_back(game.title);
                EXPECT_TRUE(contains(textsOf(list), game.title)) << game.title;
            }
            EXPECT_EQ(titles, c.shown);
            EXPECT_TRUE(contains(textsOf(list), "Slide the tiles"));
            EXPECT_EQ(list->getFocusRing()->getFocusedItem(), list->getOpenButtons().front());
            tap(list->getOpenButtons()[1]);
            host().step();
            EXPECT_TRUE(calledPlatform("CPP_openUrl(https://fernquill.example/cards)"));
            tap(list->getBackButton());
            host().step();
            EXPECT_EQ(find<MoreGamesLayer>(), nullptr);
        }
        EXPECT_EQ(calledPlatform("CPP_showMore"), c.opened != nullptr);
    }
}

}  // namespace
