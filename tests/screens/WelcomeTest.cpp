#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "screens/LayerThemeSelect.h"
#include "screens/LayerWelcome.h"
#include "screens/QuitBox.h"
#include "screens/ScreenKit.h"

namespace {

class WelcomeTest : public ScreenFixture {
protected:
    LayerWelcome* open()
    {
        show(LayerWelcome::scene());
        return find<LayerWelcome>();
    }
    // The switch at c + offset, as the screen places them.
    static engine::MenuItemToggle* switchAt(LayerWelcome* screen, const engine::Vec2& offset)
    {
        // Items sit two levels down: the screen's children are searched for their own children,
        // and an item placed directly on the screen would not be found.
        for (const auto& child : screen->getChildren()) {
            for (const auto& item : child->getChildren()) {
                auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item.get());
                // The position has to match the layout, so moving a switch on the screen means
                // changing its offset here too.
                if (toggle && toggle->getPosition() == screen->getVisibleCenter() + offset) {
                    return toggle;
                }
            }
        }
        // Null means no toggle sits there; shownFrame() needs a toggle that was found.
        return nullptr;
    }
    static engine::MenuItemToggle* musicSwitch(LayerWelcome* screen) { return switchAt(screen, {-133, 10}); }
    static engine::MenuItemToggle* soundSwitch(LayerWelcome* screen) { return switchAt(screen, {-175, -150}); }
    // The frame a switch shows: the normal picture of its shown item.
    static engine::SpriteFrame* shownFrame(engine::MenuItemToggle* toggle)
    {
        // Both casts are unchecked, so this works only for a toggle whose items are sprite items
        // with a Sprite as their normal image.
        auto* item = static_cast<engine::MenuItemSprite*>(toggle->getSelectedItem());
        return static_cast<engine::Sprite*>(item->getNormalImage())->getSpriteFrame();
    }
    // The tests compare frames by pointer, which relies on the switch showing the very frame
    // object that the cache returns for the name.
    static engine::SpriteFrame* frame(const char* name)
    {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
};

TEST_F(WelcomeTest, EnteringPlaysTheWelcomeMusicLooped)
{
    open();
    // The count is asserted first because the next line reads element 0.
    ASSERT_EQ(audio().pathsOf(Kind::PlayMusic).size(), 1u);
    EXPECT_EQ(audio().pathsOf(Kind::PlayMusic)[0], LayerWelcome::kMusic);
    for (const auto& request : audio().requests()) {
        if (request.kind == Kind::PlayMusic) {
            EXPECT_TRUE(request.options.loop);
        }
    }
    EXPECT_TRUE(logged("LayerWelcome scene = "));
}

TEST_F(WelcomeTest, MutedMusicShowsTheOffPictureAndOneTapStartsIt)
{
    // True stands for muted: the tap below turns the stored value to false and starts the music.
    settings().setBGSound(true);
    LayerWelcome* screen = open();
    engine::MenuItemToggle* music = musicSwitch(screen);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(shownFrame(music), frame("musicsnd2.png"));
    // While muted, the music is not requested at all, as opposed to being started silently.
    EXPECT_TRUE(audio().pathsOf(Kind::PlayMusic).empty());

    tap(music);
    EXPECT_EQ(shownFrame(music), frame("musicsnd1.png"));
    ASSERT_EQ(audio().pathsOf(Kind::PlayMusic).size(), 1u);
    EXPECT_EQ(audio().pathsOf(Kind::PlayMusic)[0], LayerWelcome::kMusic);
    EXPECT_FALSE(settings().getBGSound(true));
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 0u) << "the switches do not click";
}

TEST_F(WelcomeTest, TheSoundSwitchShowsItsSwappedOffPicture)
{
    // Stored the same way round as the music setting: true is silence, and the tap clears it.
    settings().setSound(true);
    LayerWelcome* screen = open();
    // The names mislead here: the "_pressed" picture is the resting look of the off state, and the
    // plain one means on.
    EXPECT_EQ(shownFrame(soundSwitch(screen)), frame("sndsndbtn2_pressed.png"));
    tap(soundSwitch(screen));
    EXPECT_FALSE(switchboard().isSoundMuted());
    EXPECT_EQ(shownFrame(soundSwitch(screen)), frame("sndsndbtn1.png"));
}

TEST_F(WelcomeTest, PlayClicksAndFadesToTheThemesInHalfASecond)
{
    LayerWelcome* screen = open();
    // Play is hit by its place on the screen, so this also fails when the button moves.
    host().tap(screen->getVisibleCenter() + engine::Vec2{15, -65});
    EXPECT_EQ(effectsNamed("sound/click.mp3"), 1u);
    EXPECT_TRUE(inTransition());
    EXPECT_TRUE(finishTransition(31));
    EXPECT_NE(find<LayerThemeSelect>(), nullptr);
}

TEST_F(WelcomeTest, TheFourthAndFifthLaunchesAskForDifferentPromotions)
{
    // Four launches are counted before the first open(), which therefore runs as launch 4; the
    // single increase further down makes the second one launch 5.
    for (int launch = 1; launch <= 4; ++launch) {
        settings().increaseAppOpengedTimes();
    }
    open();
    // Either trace will do: the recorded platform call or the bridge's own log line.
    EXPECT_TRUE(calledPlatform("CPP_hideBanner") || logged("ORVGAMES: ORVBridge::hideBanner called!"));
    EXPECT_TRUE(logged("ORVGAMES: ORVBridge::showOfferWall called!"));
    // This substring would match the "No New Version" line that launch 5 is expected to write.
    EXPECT_FALSE(logged("Version"));

    settings().increaseAppOpengedTimes();
    // Without this the offer wall line of launch 4 would still be in the log and fail the next
    // check.
    host().clearLog();
    open();
    EXPECT_FALSE(logged("ORVGAMES: ORVBridge::showOfferWall called!"));
    EXPECT_TRUE(logged("ORVGAMES: No New Version: current version:100,new version:1"));
}

TEST_F(WelcomeTest, TheBackKeyAsksBeforeLeavingAndTheMenuKeyNeverLeaves)
{
    open();
    host().pressKey(Key::KEY_MENU);
    EXPECT_EQ(find<QuitBox>(), nullptr);
    host().pressKey(Key::KEY_BACK);
    EXPECT_TRUE(logged("onKeyReleased! code=6"));
    QuitBox* box = find<QuitBox>();
    ASSERT_NE(box, nullptr) << "Escape asks first";
    EXPECT_FALSE(calledPlatform("CPP_exit(3)"));
    EXPECT_EQ(box->getFocusRing()->getFocusedItem(), box->getNoButton()) << "Enter alone never quits";

    // The back key works as a switch: it opens the box when there is none and closes the one that
    // is open.
    host().pressKey(Key::KEY_BACK);
    EXPECT_EQ(find<QuitBox>(), nullptr) << "a second Escape closes the box";
    host().pressKey(Key::KEY_BACK);
    tap(find<QuitBox>()->getNoButton());
    EXPECT_EQ(find<QuitBox>(), nullptr) << "No closes it";
    EXPECT_FALSE(calledPlatform("CPP_exit(3)"));

    host().pressKey(Key::KEY_BACK);
    host().pressKey(Key::KEY_ENTER);
    EXPECT_EQ(find<QuitBox>(), nullptr) << "Enter on the focused No";
    host().pressKey(Key::KEY_BACK);
    // Focus starts on No, so one step to the left reaches Yes before Enter confirms it.
    host().pressKey(Key::KEY_LEFT_ARROW);
    host().pressKey(Key::KEY_ENTER);
    EXPECT_TRUE(calledPlatform("CPP_exit(3)")) << "Yes leaves, with the back key's exit option";
    // The left arrow was pressed while the box was open; the menu's focus still being on its first
    // item shows that only the box took it.
    EXPECT_EQ(find<LayerWelcome>()->getFocusRing()->getFocusedItem(),
              find<LayerWelcome>()->getFocusRing()->getItems().front().get())
        << "the keys went to the box, not to the menu below";
}

}  // namespace

TEST_F(WelcomeTest, AHostsNoticeShowsAlongTheFootAndMoreGamesMayBeLeftOut)
{
    LayerWelcome::setNotice("Progress will not be kept");
    screenkit::setMoreGamesOffered(false);
    LayerWelcome* screen = open();
    LayerWelcome::setNotice("");
    screenkit::setMoreGamesOffered(true);
    ASSERT_NE(screen, nullptr);
    const engine::Node* notice = screen->getChildByName("notice");
    ASSERT_NE(notice, nullptr);
    EXPECT_LT(notice->getPosition().y, screen->getVisibleOrigin().y + 40) << "along the foot";
    const engine::Vec2 moreGames = screen->getVisibleCenter() + engine::Vec2{153, 10};
    for (const auto& child : screen->getChildren()) {
        for (const auto& item : child->getChildren()) {
            EXPECT_FALSE(dynamic_cast<engine::MenuItem*>(item.get()) && item->getPosition() == moreGames &&
                         item->isVisible())
                << "More games is left out";
        }
    }
    EXPECT_EQ(open()->getChildByName("notice"), nullptr) << "a menu built after the notice is taken back";
}
