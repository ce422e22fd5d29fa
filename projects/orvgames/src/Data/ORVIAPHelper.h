#pragma once

#include "engine/base/Ref.h"

#include <span>

namespace orvgames {

// The player's stock of each function ball and two values of the running game that the screens
// share. Which ball types have a stock, where each is kept and how many a new player starts
// with is the game's to say: it hands its table over before the first use. Changing a stock posts nothing: whoever wants the screens to
// follow posts the stock-changed notification. Main thread only.
class ORVIAPHelper : public engine::Ref {
public:
    // Created on first use: reads the stocks and, once per installation, carries over the
    // progress an older version stored in plain form.
    static ORVIAPHelper* getInstance();

    // One ball type's stock: the field that holds it, its key, and whether it is stored through
    // the settings store (scrambled) or as a plain integer in the engine's store.
    struct Stock {
        int type;
        int ORVIAPHelper::*count;
        const char* key;
        bool scrambled;
        int initial;
    };
    // The stocks there are, kept for the process; read when the instance is made. The rows must
    // outlive every instance.
    static void setStocks(std::span<const Stock> stocks);
    static bool init();
    static void destroyInstance();

    // Takes one ball of the type and stores the new stock; false, changing nothing, when there is none.
    bool useFunctionBall(int type);
    // No bounds: a stock taken below 0 is stored so and reads as 0 at the next start.
    void addFunctionBallNum(int type, int amount);
    // Spends `price` gold on one ball of the type: the gold and the stock are stored together or
    // not at all. False, changing nothing, when the gold does not reach or the type has no stock.
    bool buyFunctionBall(int type, int price);
    // 0 for a type without a stock.
    int getFunctionBallNum(int type) const;

    // Level being played (1-based across all themes) and theme being browsed; not stored.
    int currentLevel = 1;
    int _currentTheme = 1;

    int _backwardCount = 0;
    int _pauseCount = 0;
    int _bombCount = 0;
    int _matchAllCount = 0;
    int _dyeCount = 0;
    int _lightningCount = 0;
    int _sameColorCount = 0;
    int _slowDownCount = 0;
    int _aimCount = 0;
    int _arrowCount = 0;

private:
    ORVIAPHelper() = default;
    ~ORVIAPHelper() override;

    void loadStocks();
    void migrateLegacyProgress();
    void storeStock(int type);
    int* stockOf(int type);
};

}  // namespace orvgames
