#include "gameplay/players/CasualPlayer.h"

#include "gameplay/board/Ball.h"
#include "gameplay/board/BoardRules.h"
#include "gameplay/board/DLinkList.h"
#include "gameplay/board/LevelManager.h"
#include "gameplay/board/Shooter.h"
#include "gameplay/hud/LayerFunctionBallPanel.h"
#include "gameplay/players/AutoPlayer.h"
#include "gameplay/powerups/PowerUps.h"
#include "gameplay/scene/BoardScreens.h"
#include "gameplay/scene/GameLayer.h"

#include "Data/ORVIAPHelper.h"
#include "Data/ORVUserDefaultManager.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kFramesPerSecond = 60.0f;
// The width of a panel button and of the gift box as the hand aims at them.
constexpr float kButtonWidth = 50.0f;
// Where a click on the launcher swaps: well inside its square.
constexpr float kLauncherSwapOffset = 20.0f;
// A box that moved less than this since the last frame has landed (it still shakes a little).
constexpr float kBoxStill = 8.0f;
// A pause the player did not mean, or a screen it cannot read, is left with the back key after
// this long.
constexpr int kStuckPausedFrames = 20 * 60;
// Clicks at one gift box before the player gives it up (something over it takes the click).
constexpr int kBoxClicks = 2;
// Clicks a shop visit may take before the player gives up on it, and tries at one price button.
constexpr int kMaxShopClicks = 16;
constexpr int kBuyTries = 3;

engine::EventDispatcher& dispatcher()
{
    return *engine::Director::getInstance()->getEventDispatcher();
}

// Whether the straight line from the launcher to `target` passes clear of every other chain
// ball: what a person sees at a glance, not a prediction.
bool inClearView(const LevelManager& manager, const Ball* target)
{
    const engine::Vec2 pivot = manager.shooter->getPosition();
    const engine::Vec2 to = target->getPosition() - pivot;
    const float length = to.length();
    if (length <= 0.0f) {
        return true;
    }
    const engine::Vec2 along = to * (1.0f / length);
    const float diameter = board::kBallDiameter;
    for (MyNode* node = manager.chain->first(); node; node = node->next) {
        const Ball* ball = node->ball;
        if (ball == target || !AutoPlayer::isOnBoard(ball->getPosition())) {
            continue;
        }
        const engine::Vec2 d = ball->getPosition() - pivot;
        const float ahead = d.x * along.x + d.y * along.y;
        const float across = std::fabs(d.x * along.y - d.y * along.x);
        if (ahead > 0.0f && ahead < length - diameter && across < diameter) {
            return false;
        }
    }
    return true;
}

// A rescue whose effect lasts: another of them waits until it is over.
bool lastsAWhile(int kind)
{
    return kind == kBallTypePause || kind == kBallTypeSlowDown || kind == kBallTypeBackward;
}

// The colour with the most balls seen, and how many.
std::pair<int, int> dominantColour(const CasualPlayer::Sight& sight)
{
    std::pair<int, int> best{kBallTypeNone, 0};
    for (int colour = kBallTypeCyan; colour <= kBallTypeOrange; ++colour) {
        const auto count = std::count_if(sight.chain.begin(), sight.chain.end(), [&](const auto& seen) {
            return seen.inView && !seen.function && seen.type == colour;
        });
        if (count > best.second) {
            best = {colour, static_cast<int>(count)};
        }
    }
    return best;
}

// The first node called `name` under `node` that is drawn (it and its parents visible).
const engine::Node* findShown(const engine::Node* node, const std::string& name)
{
    if (!node->isVisible() || !node->isRunning()) {
        return nullptr;
    }
    if (node->getName() == name) {
        return node;
    }
    for (const auto& child : node->getChildren()) {
        if (const engine::Node* found = findShown(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

int stockOf(int kind)
{
    return orvgames::ORVIAPHelper::getInstance()->getFunctionBallNum(kind);
}

}  // namespace

int CasualPlayer::Sight::frontPosition() const
{
    int front = -1;
    for (const SeenBall& seen : chain) {
        front = std::max(front, seen.position);
    }
    return front;
}

bool CasualPlayer::Sight::nearHole(float share) const
{
    return warning || static_cast<float>(frontPosition()) >= static_cast<float>(trackLength) * (1.0f - share);
}

bool CasualPlayer::Sight::crowded(float share) const
{
    return static_cast<float>(frontPosition()) >= static_cast<float>(trackLength) * share;
}

CasualPlayer::CasualPlayer(std::uint32_t seed, const Model& model) : _model(model), _rng(seed)
{
    // For a crowded board: the panel's kinds that are no rescue, the same-colour ball aside
    // (it waits for a strong colour).
    for (const powerups::PowerUp* row : powerups::inPanelOrder()) {
        if (row->rescueOrder == 0 && row->kind != kBallTypeSameColor) {
            _crowdedOrder.push_back(row->kind);
        }
    }
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(this, 0, [this](float dt) { tick(dt); });
}

CasualPlayer::~CasualPlayer()
{
    engine::log(
        "CasualPlayer: %d shots, %d swaps, %d power-ups, %d gift boxes, %d bought over %d frames; %d of the "
        "shots in the %d frames under the hole's warning",
        _shots, _swaps, _powerUps, _boxes, _purchases, _frame, _hurriedShots, _warningFrames);
    engine::Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

float CasualPlayer::uniform()
{
    // From the raw engine output, so every standard library draws the same numbers.
    return static_cast<float>(_rng() >> 8) / static_cast<float>(1u << 24);
}

float CasualPlayer::uniform(const float range[2])
{
    return range[0] + (range[1] - range[0]) * uniform();
}

float CasualPlayer::normal()
{
    // Box-Muller, for the same reason.
    const float u = 1.0f - uniform();
    const float v = uniform();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * static_cast<float>(board::kPi) * v);
}

int CasualPlayer::frames(float seconds) const
{
    return static_cast<int>(std::lround(seconds * kFramesPerSecond));
}

CasualPlayer::Sight CasualPlayer::look(const LevelManager& manager)
{
    Sight sight;
    if (!manager.shooter || !manager.chain) {
        return sight;
    }
    const Shooter* shooter = manager.shooter;
    sight.pivot = shooter->getPosition();
    if (const Ball* loaded = shooter->currentBall) {
        sight.loaded = loaded->ballType;
        sight.loadedFunction = Ball::isFunctionBall(loaded) ? loaded->functionType : 0;
    }
    sight.next = shooter->nextBall ? shooter->nextBall->ballType : 0;
    sight.trackLength = static_cast<int>(manager.curvePoints.size());
    for (MyNode* node = manager.chain->first(); node; node = node->next) {
        const Ball* ball = node->ball;
        Sight::SeenBall seen;
        seen.ball = ball;
        seen.at = ball->getPosition();
        seen.type = ball->ballType;
        seen.position = ball->positionInCurve;
        seen.function = Ball::isFunctionBall(ball);
        seen.inView =
            AutoPlayer::isOnBoard(seen.at) && !manager.isUnderCrossSection(ball) && inClearView(manager, ball);
        sight.chain.push_back(seen);
    }
    sight.warning = manager.dangerMask != nullptr;
    sight.rescueActing = manager.pauseTimeLeft > 0.0f || manager.slowdownElapsed > 0.0f ||
                         manager.moveBackwardSteps > 0 || manager.backwardPending;
    if (manager.gameLayer) {
        const engine::Node* box = manager.gameLayer->getChildByTag(LevelManager::GiftBoxTag);
        if (box && !box->getChildren().empty() && box->isVisible()) {
            sight.giftBoxAt = box->getChildren().front()->convertToWorldSpaceAR({0.0f, 0.0f});
            const engine::Vec2 off = sight.giftBoxAt - sight.pivot;
            const float reach = GameLayer::kSwapReach + kButtonWidth / 2;
            sight.giftBox =
                AutoPlayer::isOnBoard(sight.giftBoxAt) && (std::fabs(off.x) > reach || std::fabs(off.y) > reach);
        }
        if (const LayerFunctionBallPanel* panel = manager.gameLayer->getFunctionBallPanel()) {
            for (const powerups::PowerUp* row : powerups::inPanelOrder()) {
                const engine::Vec2 at = panel->getFunctionBallPosition(row->kind);
                if (at.x != 0.0f || at.y != 0.0f) {
                    sight.panel.emplace_back(row->kind, at);
                }
            }
        }
    }
    return sight;
}

const CasualPlayer::Sight::SeenBall* CasualPlayer::chooseTarget(const Sight& sight, int type, bool nearHole)
{
    if (!isColorBallType(type)) {
        return nullptr;
    }
    const Sight::SeenBall* best = nullptr;
    int bestRank = -1;
    float bestScore = std::numeric_limits<float>::max();
    // Runs of the colour along the chain: the ball of each the player would aim at, and its
    // rank: a single, a pair or more, or (away from the hole) a pair between balls of one other
    // colour, whose clearing brings them together for a combo.
    const std::size_t n = sight.chain.size();
    auto touching = [&](std::size_t a, std::size_t b) {
        return sight.chain[b].position - sight.chain[a].position <= board::kRunGap;
    };
    std::size_t i = 0;
    while (i < n) {
        const Sight::SeenBall& first = sight.chain[i];
        if (first.function || first.type != type) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        int length = 0;
        const Sight::SeenBall* aim = nullptr;
        float aimScore = std::numeric_limits<float>::max();
        for (const Sight::SeenBall* previous = nullptr;
             i < n && !sight.chain[i].function && sight.chain[i].type == type &&
             (!previous || sight.chain[i].position - previous->position <= board::kRunGap);
             ++i) {
            const Sight::SeenBall& seen = sight.chain[i];
            ++length;
            previous = &seen;
            if (!seen.inView) {
                continue;
            }
            // Near the hole the ball nearest it; otherwise the one nearest the launcher.
            const float score = nearHole ? -static_cast<float>(seen.position) : seen.at.distance(sight.pivot);
            if (score < aimScore) {
                aimScore = score;
                aim = &seen;
            }
        }
        if (!aim) {
            continue;
        }
        int rank = length >= 2 ? 1 : 0;
        if (rank == 1 && !nearHole && start > 0 && i < n && touching(start - 1, start) && touching(i - 1, i)) {
            const Sight::SeenBall& behind = sight.chain[start - 1];
            const Sight::SeenBall& ahead = sight.chain[i];
            rank = !behind.function && !ahead.function && behind.type == ahead.type ? 2 : 1;
        }
        if (rank > bestRank || (rank == bestRank && aimScore < bestScore)) {
            best = aim;
            bestRank = rank;
            bestScore = aimScore;
        }
    }
    return best;
}

const CasualPlayer::Sight::SeenBall* CasualPlayer::nearestBall(const Sight& sight)
{
    const Sight::SeenBall* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Sight::SeenBall& seen : sight.chain) {
        const float d = seen.at.distance(sight.pivot);
        if (seen.inView && d < bestDistance) {
            bestDistance = d;
            best = &seen;
        }
    }
    return best;
}

const CasualPlayer::Sight::SeenBall* CasualPlayer::powerUpTarget(const Sight& sight, int kind)
{
    // What the ball is for decides where it goes: a lasting rescue acts wherever it strikes, so
    // at the easiest ball; the same-colour ball at the strongest colour; the rest (a blast, a
    // row cleared, bolts, a line recoloured) where the chain is nearest the hole.
    if (lastsAWhile(kind)) {
        return nearestBall(sight);
    }
    const int colour = kind == kBallTypeSameColor ? dominantColour(sight).first : kBallTypeNone;
    const Sight::SeenBall* best = nullptr;
    for (const Sight::SeenBall& seen : sight.chain) {
        if (seen.inView && (colour == kBallTypeNone || (seen.type == colour && !seen.function)) &&
            (!best || seen.position > best->position)) {
            best = &seen;
        }
    }
    return best ? best : nearestBall(sight);
}

std::vector<int> CasualPlayer::rescuesToBuy(int gold, int (*stock)(int kind))
{
    std::vector<const powerups::PowerUp*> rescues(powerups::inRescueOrder().begin(), powerups::inRescueOrder().end());
    std::vector<int> bought;
    for (const powerups::PowerUp* row : rescues) {
        if (stock(row->kind) > 0) {
            return bought;
        }
    }
    std::stable_sort(rescues.begin(), rescues.end(),
                     [](const powerups::PowerUp* a, const powerups::PowerUp* b) { return a->price < b->price; });
    for (const powerups::PowerUp* row : rescues) {
        if (row->price > 0 && gold >= row->price) {
            bought.push_back(row->kind);
            gold -= row->price;
        }
    }
    return bought;
}

int CasualPlayer::wantedPowerUp()
{
    if (_sight.loadedFunction || !isColorBallType(_sight.loaded)) {
        return 0;
    }
    auto shown = [this](int kind) {
        return std::any_of(_sight.panel.begin(), _sight.panel.end(),
                           [&](const auto& button) { return button.first == kind; });
    };
    if (_sight.warning && _frame - _lastRescueFrame >= frames(_model.rescueGapSeconds)) {
        for (const powerups::PowerUp* rescue : powerups::inRescueOrder()) {
            if (shown(rescue->kind) && !(lastsAWhile(rescue->kind) && _sight.rescueActing)) {
                _lastRescueFrame = _frame;
                return rescue->kind;
            }
        }
    }
    if (!_sight.crowded(_model.crowdedShare) || _frame - _lastCrowdedFrame < frames(_model.crowdedGapSeconds)) {
        return 0;
    }
    if (shown(kBallTypeSameColor) && dominantColour(_sight).second >= _model.dominantColourBalls) {
        _lastCrowdedFrame = _frame;
        return kBallTypeSameColor;
    }
    for (auto it = _crowdedOrder.begin(); it != _crowdedOrder.end(); ++it) {
        if (shown(*it)) {
            const int kind = *it;
            _crowdedOrder.erase(it);
            _crowdedOrder.push_back(kind);
            _lastCrowdedFrame = _frame;
            return kind;
        }
    }
    return 0;
}

CasualPlayer::Plan CasualPlayer::decide(const LevelManager& manager)
{
    Plan plan;
    auto fireAt = [&](const Sight::SeenBall* seen) {
        if (seen) {
            plan.act = Act::FIRE;
            plan.at = seen->at;
            plan.seenAt = seen->at;
            plan.follow = seen->ball;
            plan.width = board::kBallDiameter;
        }
        return plan;
    };
    auto click = [&](const engine::Vec2& at, float width) {
        plan.act = Act::CLICK;
        plan.at = at;
        plan.width = width;
        return plan;
    };
    if (_shopping) {
        return decideShop(manager);
    }
    if (_sight.giftBox && _boxClicks < kBoxClicks) {
        ++_boxClicks;
        ++_boxes;
        return click(_sight.giftBoxAt, kButtonWidth);
    }
    if (_sight.loadedFunction) {
        return fireAt(powerUpTarget(_sight, _sight.loadedFunction));
    }
    if (const int kind = wantedPowerUp()) {
        for (const auto& [shown, at] : _sight.panel) {
            if (shown == kind) {
                engine::log("CasualPlayer: reaches for power-up %d", kind);
                ++_powerUps;
                return click(at, kButtonWidth);
            }
        }
    }
    const bool nearHole = _sight.nearHole(_model.nearHoleShare);
    if (const Sight::SeenBall* target = chooseTarget(_sight, _sight.loaded, nearHole)) {
        return fireAt(target);
    }
    const bool nextMatches = isColorBallType(_sight.next) && chooseTarget(_sight, _sight.next, nearHole) != nullptr;
    if (nextMatches && !_swappedLast && uniform() < _model.swapChance) {
        ++_swaps;
        _swappedLast = true;
        if (uniform() < _model.launcherSwapShare) {
            return click(_sight.pivot + engine::Vec2{kLauncherSwapOffset, 0.0f}, 2 * GameLayer::kSwapReach);
        }
        plan.act = Act::RIGHT_CLICK;
        return plan;
    }
    // A power-up ball in the chain is worth a shot when the loaded colour matches nothing.
    for (const Sight::SeenBall& seen : _sight.chain) {
        if (seen.function && seen.inView) {
            return fireAt(&seen);
        }
    }
    return fireAt(nearestBall(_sight));
}

bool CasualPlayer::findButton(const std::string& name, engine::Vec2& at, float& width)
{
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Node* button = scene ? findShown(scene, name) : nullptr;
    if (!button) {
        return false;
    }
    const engine::Size& size = button->getContentSize();
    at = button->convertToWorldSpace({size.width / 2, size.height / 2});
    width = std::max(size.width, 10.0f);
    return true;
}

CasualPlayer::Plan CasualPlayer::decideShop(const LevelManager& manager)
{
    // The buttons where they stand as the hand sets off: the overlay has settled by then.
    Plan plan;
    plan.act = Act::CLICK;
    engine::Vec2 at;
    float width = kButtonWidth;
    // A person who keeps missing gives up shopping.
    if (_shopping && ++_shopClicks > kMaxShopClicks) {
        _shopping = false;
    }
    if (manager.gameState == kGameStatePlaying) {
        const engine::Node* menu = manager.gameLayer ? manager.gameLayer->getPauseMenu() : nullptr;
        if (!_shopping || !menu || menu->getChildren().empty()) {
            _shopping = false;
            return {};
        }
        const engine::Node* button = menu->getChildren().front().get();
        const engine::Size& size = button->getContentSize();
        plan.at = button->convertToWorldSpace({size.width / 2, size.height / 2});
        plan.width = std::max(size.width, 10.0f);
        return plan;
    }
    // What the last click bought shows in the stock; a kind refused or missed a few times is
    // given up.
    while (!_toBuy.empty() && (stockOf(_toBuy.front()) > 0 || _buyTries >= kBuyTries)) {
        _purchases += stockOf(_toBuy.front()) > 0 ? 1 : 0;
        _toBuy.erase(_toBuy.begin());
        _buyTries = 0;
    }
    if (findButton(BoardScreens::kCloseButtonName, at, width)) {
        // In the shop: the next purchase, then out.
        const powerups::PowerUp* row = _shopping && !_toBuy.empty() ? powerups::find(_toBuy.front()) : nullptr;
        if (row && findButton(std::string(BoardScreens::kPriceButtonPrefix) + row->stem, at, width)) {
            ++_buyTries;
        }
    } else if (_shopping && !_toBuy.empty() && findButton(BoardScreens::kShopButtonName, at, width)) {
    } else if (findButton(BoardScreens::kResumeButtonName, at, width)) {
        _shopping = false;
    } else {
        return {};
    }
    plan.at = at;
    plan.width = width;
    return plan;
}

void CasualPlayer::queueMove(const engine::Vec2& at)
{
    _pointer = at;
    dispatcher().queuePointerMove(at);
}

engine::Vec2 CasualPlayer::scatter(const engine::Vec2& at)
{
    const float dx = normal() * _model.aimScatter;
    const float dy = normal() * _model.aimScatter;
    return at + engine::Vec2{dx, dy};
}

void CasualPlayer::startMove(const Plan& plan)
{
    _plan = plan;
    _moveFrom = _pointer;
    _moveTo = scatter(plan.at);
    const float distance = _moveFrom.distance(_moveTo);
    const float seconds = _model.fittsInterceptSeconds +
                          _model.fittsSlopeSeconds * std::log2(distance / std::max(plan.width, 1.0f) + 1.0f);
    _moveFrames = std::max(1, frames(seconds));
    _clickFrame = _moveFrames;
    if (uniform() < _model.misclickChance * (_hurried ? _model.hurriedSlips : 1.0f)) {
        _clickFrame =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(_moveFrames) * uniform(_model.misclickAlong))));
    }
    _moveFrame = 0;
    _phase = Phase::MOVING;
    if (plan.act == Act::FIRE) {
        ++_shots;
        _hurriedShots += _hurried ? 1 : 0;
        _swappedLast = false;
    }
}

void CasualPlayer::moveStep(const LevelManager* manager)
{
    ++_moveFrame;
    // The eye's last correction: where the ball aimed at is by now, if it is still there.
    if (_plan.follow && manager && manager->chain &&
        _moveFrame == std::max(1, _clickFrame - frames(_model.homingSeconds))) {
        for (MyNode* node = manager->chain->first(); node; node = node->next) {
            if (node->ball == _plan.follow) {
                _moveTo = _moveTo + (node->ball->getPosition() - _plan.seenAt);
                break;
            }
        }
    }
    // A smooth reach: the minimum-jerk profile of an aimed hand movement.
    const float t = std::min(1.0f, static_cast<float>(_moveFrame) / static_cast<float>(_moveFrames));
    const float s = t * t * t * (10.0f - 15.0f * t + 6.0f * t * t);
    queueMove(_moveFrom + (_moveTo - _moveFrom) * s);
    if (_moveFrame >= _clickFrame) {
        dispatcher().queueTouch(engine::EventTouch::EventCode::BEGAN, 0, _pointer);
        _pressFrames = std::max(1, frames(_model.clickSeconds));
        _phase = Phase::PRESSED;
    }
}

void CasualPlayer::startLook(const LevelManager* manager)
{
    if (manager) {
        _sight = look(*manager);
        _sight.giftBox = _sight.giftBox && _boxSeen;
    }
    // The hole's warning hurries the player: a shorter look, no lapse, a quicker and looser hand.
    _hurried = manager && _sight.warning;
    float seconds = uniform(_model.reactionSeconds) * (_hurried ? _model.hurriedReaction : 1.0f);
    if (uniform() < _model.lapseChance && !_hurried) {
        seconds += uniform(_model.lapseSeconds);
    }
    _waitFrames = frames(seconds);
    _phase = Phase::LOOKING;
}

void CasualPlayer::tick(float)
{
    ++_frame;
    LevelManager* manager = LevelManager::existingLevelManager();
    if (_phase == Phase::MOVING) {
        moveStep(manager);
        return;
    }
    if (_phase == Phase::PRESSED) {
        if (--_pressFrames <= 0) {
            dispatcher().queueTouch(engine::EventTouch::EventCode::ENDED, 0, _pointer);
            _phase = Phase::IDLE;
        }
        return;
    }
    if (!manager || !manager->shooter || !manager->chain) {
        _phase = Phase::IDLE;
        _shopChecked = false;
        _shopping = false;
        return;
    }
    // A gift box that has stopped falling.
    bool boxSeen = false;
    if (manager->gameLayer) {
        const engine::Node* box = manager->gameLayer->getChildByTag(LevelManager::GiftBoxTag);
        if (box && !box->getChildren().empty()) {
            const engine::Vec2 at = box->getPosition();
            boxSeen = _boxAt.distance(at) < kBoxStill;
            _boxAt = at;
        }
    }
    _boxSeen = boxSeen;
    _boxClicks = manager->gameLayer && manager->gameLayer->getChildByTag(LevelManager::GiftBoxTag) ? _boxClicks : 0;

    const bool paused = manager->gameState == kGameStatePaused;
    _warningFrames += manager->dangerMask && !paused ? 1 : 0;
    const bool playing = manager->gameState == kGameStatePlaying && !manager->isDecided();
    if (!paused && !playing) {
        _phase = Phase::IDLE;
        return;
    }
    if (paused) {
        _shopStepFrame = _shopStepFrame == 0 ? _frame : _shopStepFrame;
        if (_frame - _shopStepFrame > kStuckPausedFrames) {
            // Whatever covers the board, the back key leaves it.
            dispatcher().queueKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
            dispatcher().queueKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
            _shopStepFrame = _frame;
            _shopping = false;
        }
    } else {
        _shopStepFrame = 0;
    }
    const Shooter* shooter = manager->shooter;
    const bool ready = playing && shooter->canShoot && shooter->currentBall && !manager->chain->isEmpty();
    if (_phase == Phase::IDLE) {
        if (ready && !_shopChecked) {
            // A level's start: with no rescue left and the gold for one, to the shop first.
            _shopChecked = true;
            _toBuy = rescuesToBuy(orvgames::ORVUserDefaultManager::getInstance()->getCurrentGold(false), &stockOf);
            _shopping = !_toBuy.empty();
            _shopClicks = 0;
            _buyTries = 0;
        }
        if (paused) {
            startLook(nullptr);
        } else if (ready) {
            startLook(manager);
        }
        return;
    }
    if (_phase == Phase::LOOKING) {
        if (_waitFrames > 0) {
            --_waitFrames;
            return;
        }
        _phase = Phase::IDLE;
        const Plan plan = paused ? decideShop(*manager) : ready ? decide(*manager) : Plan{};
        if (plan.act == Act::RIGHT_CLICK) {
            dispatcher().queueSecondaryClick(_pointer);
        } else if (plan.act != Act::NONE) {
            startMove(plan);
        }
    }
}
