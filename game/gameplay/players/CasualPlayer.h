#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

class Ball;
class LevelManager;

// A player modelled on a person rather than a machine, to measure how hard a level is for the
// people who play it. It plays with the desktop's pointer: it moves the pointer (the launcher
// follows it), clicks to fire, right-clicks or clicks the launcher to swap, and clicks the
// panel, gift boxes, the pause button and the shop's buttons where they are drawn, so whatever
// lies under the pointer when it clicks takes the click, as for a person. It never calls into
// the level manager. Its own generator, seeded from the run's seed, keeps a run reproducible
// without disturbing the game's random draws.
//
// Each action starts with a look: what the player sees then (a `Sight`) is all the choice
// reads. The reaction time passes, the hand moves the pointer to where the chosen ball was
// seen (correcting, near the end, to where that same ball is by then, as the eye guides the
// hand's last approach), and the button goes down and up. A pause it did not mean (a click on
// the pause button) it leaves with the overlay's Resume. At a level's start, with no rescue in
// stock and the gold for one, it pauses and buys rescues in the pause overlay's shop, the
// cheapest first.
struct CasualModel {
    // From the look to the start of the hand's move: a choice among a handful of targets whose
    // colour (the loaded ball's) is known takes 0.25-0.5 s for a practised player (Hick-Hyman:
    // about 0.2 s of simple reaction plus 0.1-0.15 s per bit of choice, 1-2 bits here).
    float reactionSeconds[2] = {0.25f, 0.5f};
    // Now and then the eyes leave the board's action (the score, the next ball, a sound): about
    // one look in twenty takes 0.5-1.5 s longer.
    float lapseChance = 0.05f;
    float lapseSeconds[2] = {0.5f, 1.5f};
    // The pointer's move follows Fitts' law, T = a + b log2(D / W + 1), with W the ball's (or
    // button's) width: a = 0.1 s and b = 0.1 s per bit (Card, English and Burr measured 0.096
    // s per bit for the mouse). A 300-unit move to a ball takes about 0.37 s.
    // With the reaction, the lapses and the click that makes about 1 s an action while calm,
    // some 50 shots a minute: a casual player's pace, against the 100 a minute a machine with
    // the same reaction and no hand would fire.
    float fittsInterceptSeconds = 0.1f;
    float fittsSlopeSeconds = 0.1f;
    // Under the hole's warning a person hurries, trading accuracy for speed (the speed-accuracy
    // trade-off of aimed movements): the look takes this share of its time and has no lapse,
    // the move this share, and early clicks come this many times as often. Measured on levels 5,
    // 20, 30 and 60: about 130 shots a minute under the warning (the targets near the hole lie
    // close together, so the moves are short), 50 while calm, 60 over a whole level.
    float hurriedReaction = 0.75f;
    float hurriedMove = 0.9f;
    float hurriedSlips = 2.0f;
    // The eye's correction of the hand's last approach uses what was seen this long before the
    // click (visual feedback takes 0.2-0.3 s to steer the hand).
    float homingSeconds = 0.25f;
    // A click holds the button about 0.1 s.
    float clickSeconds = 0.1f;
    // Where the click lands around the point aimed at: normal in each axis with this deviation,
    // in design units. Fitts-law studies find the end points' spread at W / 4.133 when about
    // 96 % land on the target; W is the ball's diameter (56), so 13.5.
    float aimScatter = 13.5f;
    // An occasional slip: the button goes down while the hand is still on its way, somewhere
    // along the last half of the path. Speeded pointing tasks settle at about 4 % misses.
    float misclickChance = 0.04f;
    float misclickAlong[2] = {0.5f, 0.9f};
    // With nothing to match in the launcher but the next ball matching, how often the player
    // swaps (never twice in a row); of the swaps, the share clicked on the launcher rather than
    // with the right button.
    float swapChance = 0.6f;
    float launcherSwapShare = 0.3f;
    // The chain is close to the hole when its front is within this share of the track from the
    // end, or the hole's warning shows: then the run nearest the hole comes first.
    float nearHoleShare = 0.2f;
    // The panel's rescues wait for the hole's warning (its sound and glow are what make a
    // person reach for them), go at most one every `rescueGapSeconds`, and not while one still
    // acts (the chain standing, slowed or rolling back shows it).
    float rescueGapSeconds = 8.0f;
    // The board is crowded when the chain's front is past this share of the track: then the
    // player reaches for one of the panel's other power-ups, at most one every
    // `crowdedGapSeconds`, sparing a stock that has to last from level to level.
    float crowdedShare = 0.7f;
    float crowdedGapSeconds = 30.0f;
    // A colour this many balls strong on the board is what the same-colour ball is for.
    int dominantColourBalls = 10;
};

class CasualPlayer {
public:
    using Model = CasualModel;

    // What the player saw at the start of a look; the choice reads nothing else.
    struct Sight {
        struct SeenBall {
            const Ball* ball = nullptr;  // identity only, to follow it with the eye
            engine::Vec2 at;
            int type = 0;
            int position = 0;
            bool function = false;
            // On the board, not under a bridge, and with a clear line from the launcher.
            bool inView = false;
        };
        engine::Vec2 pivot;
        int loaded = 0;
        // The loaded ball's power-up kind; 0 for a plain colour.
        int loadedFunction = 0;
        int next = 0;
        int trackLength = 0;
        // The chain, rear first.
        std::vector<SeenBall> chain;
        bool warning = false;
        // A pause, slow-down or backward still acts.
        bool rescueActing = false;
        bool giftBox = false;
        engine::Vec2 giftBoxAt;
        // The panel's buttons shown: kind and where.
        std::vector<std::pair<int, engine::Vec2>> panel;

        int frontPosition() const;
        bool nearHole(float share) const;
        bool crowded(float share) const;
    };

    // Starts playing on every frame of the director's scheduler; stops on destruction.
    explicit CasualPlayer(std::uint32_t seed, const Model& model = Model{});
    ~CasualPlayer();
    CasualPlayer(const CasualPlayer&) = delete;
    CasualPlayer& operator=(const CasualPlayer&) = delete;

    void tick(float dt);
    int getShotsTaken() const { return _shots; }
    int getSwaps() const { return _swaps; }
    int getBoxesClicked() const { return _boxes; }
    int getPowerUpsLoaded() const { return _powerUps; }
    int getPurchases() const { return _purchases; }
    // Where the pointer is, in design units.
    engine::Vec2 getPointer() const { return _pointer; }

    // The board as the player sees it now.
    static Sight look(const LevelManager& manager);
    // The ball the player would aim a ball of colour `type` at, or null when nothing seen
    // matches: with the chain close to the hole the run nearest the hole, otherwise the nearest
    // run; a run of two or more before a single ball, and away from the hole a pair whose
    // clearing joins two balls of one colour (a combo set up) before any other.
    static const Sight::SeenBall* chooseTarget(const Sight& sight, int type, bool nearHole);
    // The ball seen nearest the launcher, or null.
    static const Sight::SeenBall* nearestBall(const Sight& sight);
    // Where the player fires a loaded power-up of `kind`, or null.
    static const Sight::SeenBall* powerUpTarget(const Sight& sight, int kind);
    // The rescue kinds to buy at a level's start with `gold`, cheapest first (one of each the
    // gold pays for); none while any rescue is in `stock` (a kind's count).
    static std::vector<int> rescuesToBuy(int gold, int (*stock)(int kind));

private:
    enum class Phase { IDLE, LOOKING, MOVING, PRESSED };
    enum class Act { NONE, FIRE, CLICK, RIGHT_CLICK };
    struct Plan {
        Act act = Act::NONE;
        engine::Vec2 at;
        // The width of what is aimed at, for the move's time.
        float width = 56.0f;
        // Followed by the eye until the click; null for a fixed point.
        const Ball* follow = nullptr;
        engine::Vec2 seenAt;
    };

    float uniform();
    float uniform(const float range[2]);
    float normal();
    int frames(float seconds) const;
    void startLook(const LevelManager* manager);
    Plan decide(const LevelManager& manager);
    Plan decideShop(const LevelManager& manager);
    // The power-up the player reaches for now, or 0.
    int wantedPowerUp();
    void startMove(const Plan& plan);
    void moveStep(const LevelManager* manager);
    engine::Vec2 scatter(const engine::Vec2& at);
    // What the player sees of a button by name on the stage: its centre, or none.
    static bool findButton(const std::string& name, engine::Vec2& at, float& width);
    void queueMove(const engine::Vec2& at);

    Model _model;
    std::mt19937 _rng;
    Phase _phase = Phase::IDLE;
    Sight _sight;
    bool _seen = false;
    int _waitFrames = 0;
    Plan _plan;
    engine::Vec2 _pointer{640.0f, 360.0f};
    engine::Vec2 _moveFrom;
    engine::Vec2 _moveTo;
    int _moveFrames = 0;
    int _moveFrame = 0;
    // The frame of the move at which the click comes (a slip comes early).
    int _clickFrame = 0;
    int _pressFrames = 0;
    bool _swappedLast = false;
    // The action under way was taken in a hurry.
    bool _hurried = false;
    int _frame = 0;
    int _lastRescueFrame = -1000000;
    int _lastCrowdedFrame = -1000000;
    // The crowded-board kinds in the order last used, least recent first.
    std::vector<int> _crowdedOrder;
    // The shop visit at a level's start: checked once a level; the kinds still to buy.
    bool _shopChecked = false;
    bool _shopping = false;
    std::vector<int> _toBuy;
    int _shopClicks = 0;
    int _buyTries = 0;
    int _shopStepFrame = 0;
    // A box seen last frame, to tell one that has landed from one still falling.
    bool _boxSeen = false;
    engine::Vec2 _boxAt;
    int _boxClicks = 0;
    int _shots = 0;
    int _swaps = 0;
    int _boxes = 0;
    int _powerUps = 0;
    int _purchases = 0;
    int _hurriedShots = 0;
    int _warningFrames = 0;
};
