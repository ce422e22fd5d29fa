/*
 * Tests the Application singleton in two roles: passing lifecycle calls on to a delegate, and
 * finding the user's language from the environment or an override. The singleton outlives each
 * test, so the tests that set a delegate or an override clear it again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Application.h"

namespace {

using namespace engine;

struct RecordingApp : ApplicationDelegate {
    std::string log;
    bool launches = true;
    bool applicationDidFinishLaunching() override
    {
        log += "launch ";
        return launches;
    }
    void applicationDidEnterBackground() override { log += "background "; }
    void applicationWillEnterForeground() override { log += "foreground "; }
};

TEST(Application, ForwardsLifecycleCallsOncePerChange)
{
    RecordingApp app;
    Application& application = Application::getInstance();
    application.setDelegate(&app);
    EXPECT_TRUE(application.launch());
    // No change of state, so nothing is logged; the second enterBackground() below is dropped the
    // same way.
    application.enterForeground();  // already in front
    application.enterBackground();
    application.enterBackground();
    EXPECT_TRUE(application.isInBackground());
    application.enterForeground();
    EXPECT_EQ(app.log, "launch background foreground ");
    app.launches = false;
    EXPECT_FALSE(application.launch());
    // Without a delegate launch() reports false. Clearing it also keeps the singleton from
    // pointing at the local app after the test.
    application.setDelegate(nullptr);
    EXPECT_FALSE(application.launch());
}

struct LanguageCase {
    const char* lang;
    const char* code;
    LanguageType language;
};

class ApplicationLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(ApplicationLanguage, ComesFromTheLocaleEnvironment)
{
    const LanguageCase& c = GetParam();
    // Both variables take precedence over LANG in POSIX locale lookup, so a value inherited from
    // the shell could hide the one under test.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(Application::getInstance().getCurrentLanguageCode(), c.code);
    EXPECT_EQ(Application::getInstance().getCurrentLanguage(), c.language);
}

// The code is the part before the underscore. C and POSIX name no language and fall back to
// English, while sw is kept as a code although its type is OTHER.
INSTANTIATE_TEST_SUITE_P(Locales, ApplicationLanguage,
                         testing::Values(LanguageCase{"en_US.UTF-8", "en", LanguageType::ENGLISH},
                                         LanguageCase{"zh_CN.UTF-8", "zh", LanguageType::CHINESE},
                                         LanguageCase{"de_DE", "de", LanguageType::GERMAN},
                                         LanguageCase{"C", "en", LanguageType::ENGLISH},
                                         LanguageCase{"POSIX", "en", LanguageType::ENGLISH},
                                         LanguageCase{"sw_KE", "sw", LanguageType::OTHER}));

TEST(ApplicationLanguageOverride, WinsOverTheEnvironment)
{
    setenv("LANG", "fr_FR", 1);
    Application::getInstance().setLanguageCode("ja");
    EXPECT_EQ(Application::getInstance().getCurrentLanguage(), LanguageType::JAPANESE);
    // An empty code removes the override, and fr_FR from the environment shows through again.
    Application::getInstance().setLanguageCode("");
    EXPECT_EQ(Application::getInstance().getCurrentLanguage(), LanguageType::FRENCH);
}

}  // namespace
