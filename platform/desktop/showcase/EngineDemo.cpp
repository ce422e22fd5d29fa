/*
 * Runs a short intro scene that fades into a showcase scene laid out in 1280 x 720 coordinates.
 * createShowcase fills one layer with sprites, a menu, a scroll view and an EffectsLayer, whose
 * update moves a ball and its streak. Button callbacks hold plain pointers to labels of the same
 * scene, so they may run only while that scene is alive. Replaying the fade builds a fresh
 * showcase, which resets the counter and the picked card. The delegate methods start the intro and
 * halt or resume animation and music with the application.
 */
#include "EngineDemo.h"

#include <cmath>
#include <string>

#include "DemoArt.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/director/View.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/render/FontCache.h"
#include "engine/render/Label.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

const std::string kFont = FontCache::DEFAULT_FALLBACK_FONT;

// Depth 5 puts the label above its siblings, which use 1 to 4. The label is returned so that
// callbacks can change its words later.
Label* text(const std::string& words, float size, const Vec2& at, Node* parent)
{
    Label* label = Label::createWithTTF(words, kFont, size);
    label->setPosition(at);
    parent->addChild(label, 5);
    return label;
}

// The caption is a child of the item, not of either picture, so one label serves both the normal
// and the pressed look. Its position is half of 220 x 64, the middle of the button.
MenuItemSprite* labelledButton(const std::string& words, const Color3B& colour, MenuItem::Callback callback)
{
    MenuItemSprite* item =
        MenuItemSprite::create(Sprite::createWithTexture(demoart::button(220, 64, colour, false)),
                               Sprite::createWithTexture(demoart::button(220, 64, colour, true)), std::move(callback));
    Label* label = Label::createWithTTF(words, kFont, 26);
    label->setPosition(110, 32);
    item->addChild(label, 1);
    return item;
}

// Declared early because the fade button in addMenu builds the next showcase.
Scene* createShowcase();

void fadeTo(Scene* scene)
{
    Director::getInstance()->replaceScene(TransitionFade::create(1.0f, scene));
}

// The row of sprites, each showing one property.
void addSprites(Node* layer)
{
    Texture2D* ball = demoart::ball(56);
    Texture2D* arrow = demoart::arrow(80, 40);
    text("Sprites: plain, scaled, rotating, tinted, faded, flipped, anchored, additive, pulsing", 20, {640, 620},
         layer);
    // Hands the sprite back so that each call below can add the one property its caption names.
    auto place = [layer](Sprite* sprite, float x, const char* caption) {
        sprite->setPosition(x, 540);
        layer->addChild(sprite, 2);
        text(caption, 14, {x, 485}, layer);
        return sprite;
    };
    place(Sprite::createWithTexture(ball), 90, "plain");
    place(Sprite::createWithTexture(ball), 200, "scale 1.5")->setScale(1.5f);
    place(Sprite::createWithTexture(arrow), 320, "rotate")
        ->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
    place(Sprite::createWithTexture(ball), 440, "tint")->setColor({255, 34, 119});
    // 102 of 255 is the 40 percent in the caption.
    place(Sprite::createWithTexture(ball), 540, "opacity 40%")->setOpacity(102);
    place(Sprite::createWithTexture(arrow), 650, "flipped")->setFlippedX(true);
    Sprite* anchored = place(Sprite::createWithTexture(ball), 760, "anchor 0,0");
    anchored->setAnchorPoint({0, 0});
    // A small yellow dot at the very point given to the anchored ball: with anchor (0, 0) the
    // ball's corner sits there, not its middle.
    Sprite* mark = Sprite::createWithTexture(ball);
    mark->setScale(0.15f);
    mark->setColor({255, 255, 0});
    mark->setPosition(760, 540);
    layer->addChild(mark, 3);
    // The centres are 28 apart and the balls 56 wide, so they overlap and the added colours show
    // in the shared part. One caption serves the pair.
    for (float dx : {-14.0f, 14.0f}) {
        Sprite* glow = place(Sprite::createWithTexture(ball), 900 + dx, dx < 0 ? "additive" : "");
        glow->setColor(dx < 0 ? Color3B{90, 40, 200} : Color3B{200, 40, 90});
        glow->setBlendFunc(BlendFunc::ADDITIVE);
    }
    Sprite* pulse = place(Sprite::createWithTexture(ball), 1020, "scale + tint");
    // Each Spawn scales and tints at the same time, and the Sequence plays the way out and the way
    // back, 1.2 seconds in all. It ends at scale 1 and white, where the ball began, so the repeat
    // does not jump.
    pulse->runAction(RepeatForever::create(
        Sequence::create(Spawn::create(ScaleTo::create(0.6f, 1.4f), TintTo::create(0.6f, 78, 220, 227)),
                         Spawn::create(ScaleTo::create(0.6f, 1.0f), TintTo::create(0.6f, 255, 255, 255)))));
}

// A framed menu: a counter button, a two-state toggle and a button that replays the fade.
void addMenu(Node* layer)
{
    // Only the middle 16 x 16 of the 48 x 48 panel stretches both ways; the corners keep their
    // size when the frame grows to 300 x 270.
    Scale9Sprite* frame = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::createWithTexture(demoart::panel(), {0, 0, 48, 48}), {16, 16, 16, 16});
    frame->setPreferredSize({300, 270});
    frame->setPosition(190, 300);
    layer->addChild(frame, 1);
    Label* presses = text("Presses: 0", 20, {190, 140}, layer);
    // The lambda is not mutable, so the count lives in a shared int that the callback keeps alive
    // after this function returns.
    auto count = std::make_shared<int>(0);
    MenuItemSprite* press = labelledButton("Press me", {39, 141, 224}, [presses, count](Ref*) {
        presses->setString("Presses: " + std::to_string(++*count));
    });
    // The two buttons have no callback of their own; the toggle's handler reads the selected
    // index, where 0 is the first button. It writes to the label the counter also uses and makes
    // no audio call, so the next press of the counter button replaces its words.
    MenuItemToggle* toggle = MenuItemToggle::createWithCallback(
        [presses](Ref* sender) {
            auto* item = static_cast<MenuItemToggle*>(sender);
            presses->setString(item->getSelectedIndex() == 0 ? "Sound on" : "Sound off");
        },
        labelledButton("Sound: on", {39, 180, 90}, nullptr), labelledButton("Sound: off", {150, 150, 150}, nullptr));
    // The new scene is built when the button is pressed, not while this one is being put together,
    // which would recurse without end.
    MenuItemSprite* fade = labelledButton("Fade again", {227, 140, 40}, [](Ref*) { fadeTo(createShowcase()); });
    Menu* menu = Menu::create(press, toggle, fade);
    menu->alignItemsVerticallyWithPadding(14);
    menu->setPosition(190, 300);
    layer->addChild(menu, 2);
}

// Ten buttons in a horizontal scroll view: drag to scroll, tap to pick.
void addScrollView(Node* layer)
{
    text("Scroll view: drag sideways, tap a card", 20, {900, 420}, layer);
    Label* picked = text("No card yet", 18, {900, 225}, layer);
    ScrollView* view = ScrollView::create({560, 150});
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setPosition(620, 255);
    // Ten cards at a pitch of 140, plus 10, make 1410. The last card is centred at 75 + 9 * 140 =
    // 1335 and ends at 1395, which leaves the same margin of 15 as before the first. Change the
    // pitch here and in the loop together.
    view->setContentSize({10 * 140.0f + 10, 150});
    layer->addChild(view, 2);
    // Same position and size as the view but one depth lower, so it shades the visible window and
    // stays put while the cards move.
    LayerColor* backdrop = LayerColor::create({0, 0, 0, 90}, 560, 150);
    backdrop->setPosition(620, 255);
    layer->addChild(backdrop, 1);
    Menu* cards = Menu::create();
    cards->setPosition(0, 0);
    for (int i = 0; i < 10; ++i) {
        // Both sums stay within a byte for all ten cards: red climbs from 60 to 231 and green
        // falls from 200 to 74. More cards would need smaller steps.
        const Color3B colour{static_cast<std::uint8_t>(60 + 19 * i), static_cast<std::uint8_t>(200 - 14 * i), 220};
        MenuItemSprite* card =
            MenuItemSprite::create(Sprite::createWithTexture(demoart::button(120, 120, colour, false)),
                                   Sprite::createWithTexture(demoart::button(120, 120, colour, true)),
                                   [picked, i](Ref*) { picked->setString("Card " + std::to_string(i + 1)); });
        Label* number = Label::createWithTTF(std::to_string(i + 1), kFont, 40);
        number->setPosition(60, 60);
        card->addChild(number, 1);
        card->setPosition(75 + 140.0f * static_cast<float>(i), 75);
        cards->addChild(card);
    }
    // The cards belong to the container, which is what scrolls; added to the view itself they
    // would not move with it.
    view->getContainer()->addChild(cards);
}

// A ball circling with a streak behind it, and the particle presets.
class EffectsLayer : public Layer {
public:
    static EffectsLayer* create() { return createWithInit<EffectsLayer>(); }
    bool init() override
    {
        if (!Layer::init()) {
            return false;
        }
        _streak = MotionStreak::create(0.5f, 4, 24, {78, 220, 227}, demoart::light());
        addChild(_streak, 1);
        _ball = Sprite::createWithTexture(demoart::ball(40));
        _ball->setColor({78, 220, 227});
        addChild(_ball, 2);
        text("Motion streak", 18, {700, 40}, this);

        ParticleFlower* flower = ParticleFlower::create();
        flower->setPosition(1100, 110);
        addChild(flower, 3);
        text("Particles (flower preset)", 18, {1100, 40}, this);

        Label* wrapped =
            Label::createWithTTF("Labels wrap inside their box and align left, centre or right; this one is centred.",
                                 kFont, 18, {260, 0}, TextHAlignment::CENTER);
        wrapped->setPosition(470, 110);
        addChild(wrapped, 3);
        // These two calls opt in to key events and to the frame update; without them onKeyReleased
        // and update would not be called.
        setKeypadEnabled(true);
        scheduleUpdate();
        return true;
    }
    void update(float dt) override
    {
        _time += dt;
        // The height swings twice for each swing sideways, which draws a figure of eight around
        // (700, 120), 180 wide and 90 high, in about 2.9 seconds. Ball and streak get the same
        // point so that the trail stays attached.
        const Vec2 at{700 + 90 * std::cos(_time * 2.2f), 120 + 45 * std::sin(_time * 4.4f)};
        _ball->setPosition(at);
        _streak->setPosition(at);
    }
    void onKeyReleased(EventKeyboard::KeyCode key, Event*) override
    {
        if (key == EventKeyboard::KeyCode::KEY_BACK) {
            Director::getInstance()->end();
        }
    }

private:
    MotionStreak* _streak = nullptr;
    Sprite* _ball = nullptr;
    float _time = 0.0f;
};

Scene* createShowcase()
{
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create({28, 36, 64, 255});
    scene->addChild(layer);
    text("Glintrail engine showcase", 40, {640, 680}, layer);
    addSprites(layer);
    addMenu(layer);
    addScrollView(layer);
    // Depth 4 keeps the effects above the other sections but below the captions at 5.
    layer->addChild(EffectsLayer::create(), 4);
    return scene;
}

// The showcase is created inside the delayed callback, so none of it exists while the title is
// first shown.
Scene* createIntro()
{
    Scene* scene = Scene::create();
    LayerColor* layer = LayerColor::create({0, 0, 0, 255});
    scene->addChild(layer);
    text("Glintrail", 72, {640, 380}, layer);
    text("the engine, drawn by itself", 26, {640, 300}, layer);
    // Hands over to the showcase through the fade once the title has been seen.
    layer->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([] { fadeTo(createShowcase()); })));
    return scene;
}

}  // namespace

bool EngineDemo::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    // The literal positions in the scenes assume this 1280 x 720 space, and SHOW_ALL keeps all of
    // it visible in a window of another shape. Without a view this step is skipped and the intro
    // still runs.
    if (View* view = director->getView()) {
        view->setDesignResolutionSize(1280, 720, ResolutionPolicy::SHOW_ALL);
    }
    director->runWithScene(createIntro());
    return true;
}

// Whatever is halted here must be resumed in applicationWillEnterForeground, which undoes both
// calls in the same order.
void EngineDemo::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance().pauseBackgroundMusic();
}

void EngineDemo::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance().resumeBackgroundMusic();
}
