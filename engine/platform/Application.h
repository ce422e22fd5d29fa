#pragma once

#include <string>

namespace engine {

class DisplayControl;

// What the game's application object answers to: the host calls these on the main thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate();
    // Builds the first scene; false stops the host.
    virtual bool applicationDidFinishLaunching() = 0;
    // The program lost the foreground (focus loss, a call): stop the frame loop, save.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

enum class LanguageType {
    ENGLISH,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    OTHER,
};

// The running program as the host sees it: forwards launch, background and foreground to the
// delegate and knows the user's language.
class Application {
public:
    static Application& getInstance();

    // Not owned.
    void setDelegate(ApplicationDelegate* delegate) { _delegate = delegate; }
    ApplicationDelegate* getDelegate() const { return _delegate; }

    // False without a delegate or when it refuses to start.
    bool launch();
    // Repeated calls in the same state are ignored, so hosts may report every focus change.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return _inBackground; }

    // The host's window controls; null without a window. Not owned.
    void setDisplayControl(DisplayControl* display) { _display = display; }
    DisplayControl* getDisplayControl() const { return _display; }

    // Two-letter ISO 639 code from the locale environment (LC_ALL, LC_MESSAGES, LANG); "en" when
    // none is set or it is "C"/"POSIX". setLanguageCode overrides it (tests, a command line).
    std::string getCurrentLanguageCode() const;
    LanguageType getCurrentLanguage() const;
    void setLanguageCode(const std::string& code) { _languageOverride = code; }

private:
    Application() = default;

    ApplicationDelegate* _delegate = nullptr;
    DisplayControl* _display = nullptr;
    bool _inBackground = false;
    std::string _languageOverride;
};

}  // namespace engine
