#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace orvgames {

// The player's settings, every value scrambled (ORVUtility::simpleEncrypt with the store key
// byte) and stored as text in the engine's key-value store, each write flushed at once (inside
// an engine::UserDefault::Transaction, together at its end). The
// values the screens read all the time are cached; the cache is always written through.
// Main thread only.
class ORVUserDefaultManager : public engine::Ref {
public:
    // Created, and loaded from the store, on first use.
    static ORVUserDefaultManager* getInstance();
    static bool init();
    static void destroyInstance();

    void loadSettingFromUserDefault();

    // `refresh` re-reads the value from the store first; false answers from the cache.
    bool getSound(bool refresh);
    void setSound(bool muted);
    bool getBGSound(bool refresh);
    void setBGSound(bool muted);
    // Progress only goes up: a value not above the current one is ignored.
    int getLevelUnlocked(bool refresh);
    void setLevelUnlocked(int level);
    int getThemeUnlocked(bool refresh);
    void setThemeUnlocked(int theme);
    int getAppOpengedTimes(bool refresh);
    void increaseAppOpengedTimes();
    // Score and gold never go below 0.
    int getCurrentScore(bool refresh);
    void setCurrentScore(int score);
    void addCurrentScore(int delta);
    int getCurrentGold(bool refresh);
    void setCurrentGold(int gold);
    void addCurrentGold(int delta);

    // Any value under any key, scrambled; nothing cached. A value that is absent or empty reads
    // as the default, a number as far as the text begins with one (0 when it does not).
    void setStringForKey(const char* key, std::string value);
    std::string getStringForKey(const char* key, const std::string& defaultValue);
    void setIntegerForKey(const char* key, int value);
    int getIntegerForKey(const char* key, int defaultValue);
    void setBoolForKey(const char* key, bool value);
    bool getBoolForKey(const char* key, bool defaultValue);
    void setFloatForKey(const char* key, float value);
    float getFloatForKey(const char* key, float defaultValue);
    void setDoubleForKey(const char* key, double value);
    double getDoubleForKey(const char* key, double defaultValue);

private:
    ORVUserDefaultManager() = default;
    ~ORVUserDefaultManager() override;

    bool readCached(bool& field, const char* name, bool defaultValue, bool refresh);
    int readCached(int& field, const char* name, int defaultValue, bool refresh);
    void writeIfChanged(bool& field, bool value, const char* name);
    void writeIfRaised(int& field, int value, const char* name);
    void writeIfChangedAtLeastZero(int& field, int value, const char* name);

    void encryptAndSave(const std::string& value, char key, const char* name);
    void encryptAndSave(const char* value, char key, const char* name);
    void encryptAndSave(int value, char key, const char* name);
    void encryptAndSave(float value, char key, const char* name);
    void encryptAndSave(bool value, char key, const char* name);
    void encryptAndSave(double value, char key, const char* name);
    std::string decryptAndGetString(char key, const char* name, const std::string& defaultValue);
    int decryptAndGetInt(char key, const char* name, int defaultValue);
    float decryptAndGetFloat(char key, const char* name, float defaultValue);
    bool decryptAndGetBool(char key, const char* name, bool defaultValue);
    double decryptAndGetDouble(char key, const char* name, double defaultValue);

    bool _isSoundMuted = false;
    bool _isBGSoundMuted = false;
    int _levelUnlocked = 1;
    int _themeUnlocked = 1;
    int _currentScore = 0;
    int _currentGold = 0;
    int _appOpenedTimes = 0;
};

}  // namespace orvgames
