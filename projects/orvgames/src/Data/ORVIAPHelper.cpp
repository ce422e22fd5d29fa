/*
 * Describes each ball type's counter, storage key and store in one table, so that loading, using,
 * buying and adding share the same code. The first getInstance call fills the counters and then
 * runs the one-time migration. Later changes find the counter through stockOf, alter it in memory
 * and save it at once with storeStock. A type that has no row in the table changes nothing.
 */
#include "Data/ORVIAPHelper.h"

#include <algorithm>
#include <climits>

#include "Data/ORVUserDefaultManager.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace orvgames {
namespace {

struct Stock {
    int type;
    // A pointer to member: the row names the field, and this->*count reaches it in the current
    // object.
    int ORVIAPHelper::*count;
    const char* key;
    bool scrambled;  // through the settings store; otherwise a plain integer in the engine store
    int initial;
};

// Types must be unique, as the search stops at the first match. The keys name saved data: changing
// a key, or moving a row to the other store, makes the saved count unreachable and the type starts
// again from its initial value.
const Stock kStocks[] = {
    {2, &ORVIAPHelper::_pauseCount, "bonusFBPause", false, 3},
    {3, &ORVIAPHelper::_bombCount, "bonusFBExplosion", false, 3},
    {4, &ORVIAPHelper::_backwardCount, "bonusFBBackward", false, 3},
    {5, &ORVIAPHelper::_matchAllCount, "fbkey001", true, 3},
    {6, &ORVIAPHelper::_dyeCount, "fbkey002", true, 3},
    {7, &ORVIAPHelper::_lightningCount, "fbkey003", true, 3},
    {8, &ORVIAPHelper::_sameColorCount, "fbkey004", true, 3},
    {9, &ORVIAPHelper::_slowDownCount, "fbkey005", true, 3},
    {10, &ORVIAPHelper::_aimCount, "fbkey006", true, 0},
    {11, &ORVIAPHelper::_arrowCount, "fbkey007", true, 0},
};

const Stock* findStock(int type)
{
    const auto found =
        std::find_if(std::begin(kStocks), std::end(kStocks), [type](const Stock& s) { return s.type == type; });
    return found == std::end(kStocks) ? nullptr : found;
}

constexpr const char* kMigratedKey = "duskmarrowgamekey001";
constexpr const char* kLegacyGoldKey = "currentGoldSO3";
constexpr const char* kLegacyScoreKey = "currentScoreSO";
constexpr const char* kLegacyLevelKey = "levelUnlockedSO3";

ORVIAPHelper* instance = nullptr;

}  // namespace

ORVIAPHelper* ORVIAPHelper::getInstance()
{
    if (!instance) {
        instance = new ORVIAPHelper();
        instance->currentLevel = ORVUserDefaultManager::getInstance()->getLevelUnlocked(false);
        instance->_currentTheme = 1;
        instance->loadStocks();
        instance->migrateLegacyProgress();
    }
    return instance;
}

bool ORVIAPHelper::init()
{
    getInstance();
    return true;
}

void ORVIAPHelper::destroyInstance()
{
    if (instance) {
        // Gives up this class's own reference. The pointer is cleared either way, so the next
        // getInstance call builds and loads a new object.
        instance->release();
    }
    instance = nullptr;
}

ORVIAPHelper::~ORVIAPHelper()
{
    // An older object kept alive by another reference may die after its successor was created, and
    // must not clear the successor's pointer.
    if (instance == this) {
        instance = nullptr;
    }
}

void ORVIAPHelper::loadStocks()
{
    engine::UserDefault& plain = engine::UserDefault::getInstance();
    ORVUserDefaultManager* settings = ORVUserDefaultManager::getInstance();
    for (const Stock& stock : kStocks) {
        const int stored = stock.scrambled ? settings->getIntegerForKey(stock.key, stock.initial)
                                           : plain.getIntegerForKey(stock.key, stock.initial);
        this->*stock.count = std::max(stored, 0);  // in memory only: the stored value stays
    }
}

// The flag goes first, so an interrupted migration never runs twice.
void ORVIAPHelper::migrateLegacyProgress()
{
    engine::UserDefault& plain = engine::UserDefault::getInstance();
    if (plain.getBoolForKey(kMigratedKey, false)) {
        return;
    }
    plain.setBoolForKey(kMigratedKey, true);
    plain.flush();

    const int gold = plain.getIntegerForKey(kLegacyGoldKey, 0);
    const int score = plain.getIntegerForKey(kLegacyScoreKey, 0);
    const int level = plain.getIntegerForKey(kLegacyLevelKey, 1);
    ORVUserDefaultManager* settings = ORVUserDefaultManager::getInstance();
    // Gold and score are added to what the settings already hold, so 120 old gold on top of 30
    // gives 150. The level is not added: the higher of the two stands.
    if (gold >= 1) {
        settings->addCurrentGold(gold);
    }
    if (score > 0) {
        settings->addCurrentScore(score);
    }
    if (level > settings->getLevelUnlocked(false)) {
        settings->setLevelUnlocked(level);
    }
}

int* ORVIAPHelper::stockOf(int type)
{
    const Stock* stock = findStock(type);
    return stock ? &(this->*stock->count) : nullptr;
}

int ORVIAPHelper::getFunctionBallNum(int type) const
{
    const Stock* stock = findStock(type);
    return stock ? this->*stock->count : 0;
}

void ORVIAPHelper::storeStock(int type)
{
    // The type must have a row, as the result is used unchecked; both callers make sure of that
    // through stockOf first.
    const Stock* stock = findStock(type);
    if (stock->scrambled) {
        ORVUserDefaultManager::getInstance()->setIntegerForKey(stock->key, this->*stock->count);
    } else {
        engine::UserDefault& store = engine::UserDefault::getInstance();
        store.setIntegerForKey(stock->key, this->*stock->count);
        // The other branch needs no flush here, because the settings manager flushes on each save.
        store.flush();
    }
}

bool ORVIAPHelper::useFunctionBall(int type)
{
    int* count = stockOf(type);
    if (!count || *count < 1) {
        return false;
    }
    --*count;
    storeStock(type);
    return true;
}

bool ORVIAPHelper::buyFunctionBall(int type, int price)
{
    ORVUserDefaultManager* settings = ORVUserDefaultManager::getInstance();
    // All checks come before the first write, so a refusal has nothing to undo. A negative price
    // would add gold instead of spending it. A price equal to the gold held is accepted and leaves
    // 0.
    if (!stockOf(type) || price < 0 || settings->getCurrentGold(false) < price) {
        return false;
    }
    // Needs a name: an unnamed temporary would end on this line, before the gold and the stock are
    // written.
    const engine::UserDefault::Transaction purchase;
    settings->addCurrentGold(-price);
    addFunctionBallNum(type, 1);
    return true;
}

void ORVIAPHelper::addFunctionBallNum(int type, int amount)
{
    // The new count is summed in long long and held to the int range, so adding 1 to 2147483647
    // leaves it there instead of overflowing.
    int* count = stockOf(type);
    if (!count) {
        engine::log("ORVGAMES: no function ball stock for type %d", type);
        return;
    }
    *count = static_cast<int>(std::clamp<long long>(static_cast<long long>(*count) + amount, INT_MIN, INT_MAX));
    storeStock(type);
}

}  // namespace orvgames
