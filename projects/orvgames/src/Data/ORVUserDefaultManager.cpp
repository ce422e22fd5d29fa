/*
 * Keeps settings and progress in memory and, as scrambled text, in the engine's key-value store.
 * The first getInstance call loads the named fields; their getters answer from memory unless a
 * refresh is asked for, and their setters save as they change the field. The ForKey methods work
 * on the store directly, with no cached copy. On the way out a value becomes text, is passed
 * through simpleEncrypt and is flushed; on the way in the steps are reversed, and empty text means
 * the default.
 */
#include "Data/ORVUserDefaultManager.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "Data/ORVUtility.h"
#include "GlintrailSettings.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"

namespace orvgames {
namespace {

// These names identify data already saved on devices, so a renamed key reads as its default. The
// ForKey methods reach the same store: writing one of these names through them would leave the
// cached field out of date.
constexpr const char* kSoundMutedKey = "key001";
constexpr const char* kMusicMutedKey = "key002";
constexpr const char* kLevelUnlockedKey = "key004";
constexpr const char* kThemeUnlockedKey = "key005";
constexpr const char* kAppOpenedTimesKey = "key006";
constexpr const char* kCurrentGoldKey = "key007";
constexpr const char* kCurrentScoreKey = "key008";

// Changing it makes everything stored unreadable.
constexpr char kStoreKey = static_cast<char>(glintrail::settings::kStoreKeyByte);

ORVUserDefaultManager* instance = nullptr;

// Text as a default-formatted output stream writes it: "-5", "1", "0.333333", "1.23457e+06".
template <typename Value>
std::string toText(Value value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

// Read as a default input stream reads it: "12abc" is 12, "abc" is 0; empty text gives the default.
template <typename Value>
Value fromText(const std::string& text, Value defaultValue)
{
    if (text.empty()) {
        return defaultValue;
    }
    std::istringstream stream(text);
    // A number too large for the type becomes the type's limit: "3000000000" read as an int gives
    // 2147483647.
    Value value{};
    stream >> value;
    return value;
}

int saturatingSum(int a, int b)
{
    // Widened before adding, because int overflow is undefined. 2147483647 + 1 is then clamped
    // back to 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

ORVUserDefaultManager* ORVUserDefaultManager::getInstance()
{
    if (!instance) {
        instance = new ORVUserDefaultManager();
        // Runs once per object, so later calls return the cached fields without touching the
        // store.
        instance->loadSettingFromUserDefault();
    }
    return instance;
}

bool ORVUserDefaultManager::init()
{
    getInstance();
    return true;
}

void ORVUserDefaultManager::destroyInstance()
{
    if (instance) {
        instance->release();
    }
    instance = nullptr;
}

ORVUserDefaultManager::~ORVUserDefaultManager()
{
    // Guards a newer instance: an old object released late by another owner leaves the pointer
    // alone.
    if (instance == this) {
        instance = nullptr;
    }
}

void ORVUserDefaultManager::loadSettingFromUserDefault()
{
    _isSoundMuted = decryptAndGetBool(kStoreKey, kSoundMutedKey, false);
    _isBGSoundMuted = decryptAndGetBool(kStoreKey, kMusicMutedKey, false);
    // Levels count from 1, so a stored "0", a negative number or unreadable text loads as 1. Only
    // the field is corrected; the store keeps its text.
    _levelUnlocked = std::max(1, decryptAndGetInt(kStoreKey, kLevelUnlockedKey, 1));
    _themeUnlocked = decryptAndGetInt(kStoreKey, kThemeUnlockedKey, 1);
    _appOpenedTimes = decryptAndGetInt(kStoreKey, kAppOpenedTimesKey, 0);
    _currentScore = decryptAndGetInt(kStoreKey, kCurrentScoreKey, 0);
    _currentGold = decryptAndGetInt(kStoreKey, kCurrentGoldKey, 0);

    engine::log("ORVGAMES: ORVSO: loadSettingFromUserDefault->");
    engine::log("_isSoundMuted=%d", _isSoundMuted);
    engine::log("_isBGSoundMuted=%d", _isBGSoundMuted);
    engine::log("_levelUnlocked=%d", _levelUnlocked);
    engine::log("_appOpenedTimes=%d", _appOpenedTimes);
    engine::log("_currentScore=%d", _currentScore);
    engine::log("_currentGold=%d", _currentGold);
}

bool ORVUserDefaultManager::getSound(bool refresh)
{
    // The value is the muted flag, so true means that sound is off. setSound takes the same sense.
    return readCached(_isSoundMuted, kSoundMutedKey, false, refresh);
}

void ORVUserDefaultManager::setSound(bool muted)
{
    writeIfChanged(_isSoundMuted, muted, kSoundMutedKey);
}

bool ORVUserDefaultManager::getBGSound(bool refresh)
{
    return readCached(_isBGSoundMuted, kMusicMutedKey, false, refresh);
}

void ORVUserDefaultManager::setBGSound(bool muted)
{
    writeIfChanged(_isBGSoundMuted, muted, kMusicMutedKey);
}

int ORVUserDefaultManager::getLevelUnlocked(bool refresh)
{
    return readCached(_levelUnlocked, kLevelUnlockedKey, 1, refresh);
}

void ORVUserDefaultManager::setLevelUnlocked(int level)
{
    // Progress only goes up: with level 12 unlocked, passing 9 or 12 changes and saves nothing.
    writeIfRaised(_levelUnlocked, level, kLevelUnlockedKey);
}

int ORVUserDefaultManager::getThemeUnlocked(bool refresh)
{
    return readCached(_themeUnlocked, kThemeUnlockedKey, 1, refresh);
}

void ORVUserDefaultManager::setThemeUnlocked(int theme)
{
    writeIfRaised(_themeUnlocked, theme, kThemeUnlockedKey);
}

int ORVUserDefaultManager::getAppOpengedTimes(bool refresh)
{
    return readCached(_appOpenedTimes, kAppOpenedTimesKey, 0, refresh);
}

void ORVUserDefaultManager::increaseAppOpengedTimes()
{
    // Holds at the largest int instead of wrapping to a negative count. Unlike the other counters
    // this one is saved on each call, with no comparison first.
    _appOpenedTimes = saturatingSum(_appOpenedTimes, 1);
    encryptAndSave(_appOpenedTimes, kStoreKey, kAppOpenedTimesKey);
}

int ORVUserDefaultManager::getCurrentScore(bool refresh)
{
    return readCached(_currentScore, kCurrentScoreKey, 0, refresh);
}

void ORVUserDefaultManager::setCurrentScore(int score)
{
    writeIfChangedAtLeastZero(_currentScore, score, kCurrentScoreKey);
}

void ORVUserDefaultManager::addCurrentScore(int delta)
{
    // Starts from the cached score, and setCurrentScore applies the floor: 50 with a delta of -80
    // sums to -30 and is saved as 0.
    setCurrentScore(saturatingSum(_currentScore, delta));
}

int ORVUserDefaultManager::getCurrentGold(bool refresh)
{
    return readCached(_currentGold, kCurrentGoldKey, 0, refresh);
}

void ORVUserDefaultManager::setCurrentGold(int gold)
{
    writeIfChangedAtLeastZero(_currentGold, gold, kCurrentGoldKey);
}

void ORVUserDefaultManager::addCurrentGold(int delta)
{
    // A purchase passes a negative delta. Since the result stops at 0, a caller that must not
    // overspend has to compare the price with the gold first, as buyFunctionBall does.
    setCurrentGold(saturatingSum(_currentGold, delta));
}

bool ORVUserDefaultManager::readCached(bool& field, const char* name, bool defaultValue, bool refresh)
{
    // A refresh replaces the cached value with the stored one, or with the default when nothing is
    // stored. Without it, the name and the default play no part.
    if (refresh) {
        field = decryptAndGetBool(kStoreKey, name, defaultValue);
    }
    return field;
}

int ORVUserDefaultManager::readCached(int& field, const char* name, int defaultValue, bool refresh)
{
    if (refresh) {
        field = decryptAndGetInt(kStoreKey, name, defaultValue);
    }
    return field;
}

void ORVUserDefaultManager::writeIfChanged(bool& field, bool value, const char* name)
{
    // An unchanged value skips the save, and with it the flush of the store.
    if (value != field) {
        field = value;
        encryptAndSave(value, kStoreKey, name);
    }
}

void ORVUserDefaultManager::writeIfRaised(int& field, int value, const char* name)
{
    // Compared with the cached field, not with the store, so the field must have been loaded
    // before the first call.
    if (value > field) {
        field = value;
        encryptAndSave(value, kStoreKey, name);
    }
}

// Compared before clamping: a negative value writes 0 even when 0 is cached.
void ORVUserDefaultManager::writeIfChangedAtLeastZero(int& field, int value, const char* name)
{
    if (value != field) {
        field = std::max(value, 0);
        encryptAndSave(field, kStoreKey, name);
    }
}

void ORVUserDefaultManager::setStringForKey(const char* key, std::string value)
{
    // Saves on each call, even when the same text is already stored, as there is no cached copy to
    // compare with.
    encryptAndSave(value, kStoreKey, key);
}

std::string ORVUserDefaultManager::getStringForKey(const char* key, const std::string& defaultValue)
{
    return decryptAndGetString(kStoreKey, key, defaultValue);
}

void ORVUserDefaultManager::setIntegerForKey(const char* key, int value)
{
    encryptAndSave(value, kStoreKey, key);
}

int ORVUserDefaultManager::getIntegerForKey(const char* key, int defaultValue)
{
    return decryptAndGetInt(kStoreKey, key, defaultValue);
}

void ORVUserDefaultManager::setBoolForKey(const char* key, bool value)
{
    encryptAndSave(value, kStoreKey, key);
}

bool ORVUserDefaultManager::getBoolForKey(const char* key, bool defaultValue)
{
    return decryptAndGetBool(kStoreKey, key, defaultValue);
}

void ORVUserDefaultManager::setFloatForKey(const char* key, float value)
{
    encryptAndSave(value, kStoreKey, key);
}

float ORVUserDefaultManager::getFloatForKey(const char* key, float defaultValue)
{
    return decryptAndGetFloat(kStoreKey, key, defaultValue);
}

void ORVUserDefaultManager::setDoubleForKey(const char* key, double value)
{
    encryptAndSave(value, kStoreKey, key);
}

double ORVUserDefaultManager::getDoubleForKey(const char* key, double defaultValue)
{
    return decryptAndGetDouble(kStoreKey, key, defaultValue);
}

void ORVUserDefaultManager::encryptAndSave(const std::string& value, char key, const char* name)
{
    // Passed on as a C string, so text holding a zero byte is cut at that byte.
    encryptAndSave(value.c_str(), key, name);
}

// The other overloads end here, the one place that writes to the store. A string literal needs
// this overload: without it the pointer would convert to bool before std::string, and "abc" would
// be saved as "1".
void ORVUserDefaultManager::encryptAndSave(const char* value, char key, const char* name)
{
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setStringForKey(name, ORVUtility::simpleEncrypt(value, key));
    // Flushed after each value, so several saves in a row cost several flushes.
    store.flush();
}

void ORVUserDefaultManager::encryptAndSave(int value, char key, const char* name)
{
    encryptAndSave(toText(value), key, name);
}

void ORVUserDefaultManager::encryptAndSave(float value, char key, const char* name)
{
    encryptAndSave(toText(value), key, name);
}

void ORVUserDefaultManager::encryptAndSave(bool value, char key, const char* name)
{
    // The stream writes a bool as 1 or 0, which is the form fromText reads back.
    encryptAndSave(toText(value), key, name);
}

void ORVUserDefaultManager::encryptAndSave(double value, char key, const char* name)
{
    encryptAndSave(toText(value), key, name);
}

std::string ORVUserDefaultManager::decryptAndGetString(char key, const char* name, const std::string& defaultValue)
{
    const std::string stored = engine::UserDefault::getInstance().getStringForKey(name, "");
    const std::string text = ORVUtility::simpleDecrypt(stored.c_str(), key);
    // Text that decrypts to nothing counts as not stored, so an empty string cannot be told apart
    // from a missing one.
    return text.empty() ? defaultValue : text;
}

int ORVUserDefaultManager::decryptAndGetInt(char key, const char* name, int defaultValue)
{
    // The default covers missing text only: stored text that is not a number gives 0, even when
    // the default is 3.
    return fromText(decryptAndGetString(key, name, ""), defaultValue);
}

float ORVUserDefaultManager::decryptAndGetFloat(char key, const char* name, float defaultValue)
{
    return fromText(decryptAndGetString(key, name, ""), defaultValue);
}

bool ORVUserDefaultManager::decryptAndGetBool(char key, const char* name, bool defaultValue)
{
    return fromText(decryptAndGetString(key, name, ""), defaultValue);
}

double ORVUserDefaultManager::decryptAndGetDouble(char key, const char* name, double defaultValue)
{
    // Returns no more precision than toText wrote, which is six significant digits: 0.123456789
    // comes back as 0.123457, and 1234567 as 1234570.
    return fromText(decryptAndGetString(key, name, ""), defaultValue);
}

}  // namespace orvgames
