/*
 * Passes launch, background and foreground from the host to the delegate, and works out the user's
 * language. One flag, _inBackground, pairs the two focus calls: the delegate hears of a return
 * only after it heard of a leave. The language code comes from the override or the environment and
 * is looked up afresh on each call.
 */
#include "engine/platform/Application.h"

#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/platform/UserDefault.h"

namespace engine {

ApplicationDelegate::~ApplicationDelegate() = default;

Application& Application::getInstance()
{
    static Application instance;
    return instance;
}

bool Application::launch()
{
    _inBackground = false;
    return _delegate && _delegate->applicationDidFinishLaunching();
}

void Application::enterBackground()
{
    // The flag is set before the delegate runs, so isInBackground() is already true inside its
    // callback. The flush below happens on repeated calls and without a delegate too.
    if (_delegate && !_inBackground) {
        _inBackground = true;
        _delegate->applicationDidEnterBackground();
    }
    // The process may be killed while in the background: what the player did must be on disk.
    UserDefault::flushIfOpen();
}

void Application::enterForeground()
{
    if (_delegate && _inBackground) {
        _inBackground = false;
        _delegate->applicationWillEnterForeground();
    }
}

std::string Application::getCurrentLanguageCode() const
{
    std::string locale = _languageOverride;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!locale.empty()) {
            break;
        }
        // A variable that is set but empty leaves locale empty, so the next one is tried.
        if (const char* value = std::getenv(variable)) {
            locale = value;
        }
    }
    std::string code;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            break;
        }
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The leading letters must number exactly two: "pt_BR.UTF-8" gives "pt", while "C" gives one
    // letter and "POSIX" five, so both become "en".
    return code.size() == 2 ? code : "en";
}

LanguageType Application::getCurrentLanguage() const
{
    static const std::pair<const char*, LanguageType> kCodes[] = {
        {"en", LanguageType::ENGLISH},  {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},  {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},    {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE}, {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
        {"ar", LanguageType::ARABIC},   {"nb", LanguageType::NORWEGIAN}, {"no", LanguageType::NORWEGIAN},
        {"pl", LanguageType::POLISH},   {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN},
    };
    const std::string code = getCurrentLanguageCode();
    for (const auto& [known, language] : kCodes) {
        if (code == known) {
            return language;
        }
    }
    // A two-letter code outside the table, such as "sv", ends here.
    return LanguageType::OTHER;
}

}  // namespace engine
