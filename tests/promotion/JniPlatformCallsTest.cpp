// Runs the JNI calls against a real JVM holding the stand-in activity.
#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Promotion/PlatformCalls.h"

// The JVM catches its own SIGSEGVs (null checks, safepoints) and keeps memory until it exits,
// which the address sanitizer would otherwise take for crashes and leaks.
extern "C" const char* __asan_default_options()
{
    // Read by the sanitizer's runtime at start-up, before main, which is why it is a plain C
    // function with a fixed name.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Guards jvmOutput, because the JVM may print from threads of its own while a test takes the text.
std::mutex jvmOutputMutex;
std::string jvmOutput;

// Everything the JVM prints (-Xcheck:jni warnings included) comes through here.
jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list arguments)
{
    va_list copy;
    // A va_list can be walked only once, and the text is formatted twice: into the buffer here and
    // to the real stream at the end.
    va_copy(copy, arguments);
    char line[2048];
    // vsnprintf cuts the captured copy at 2047 characters but returns the full length. The stream
    // still gets the whole text.
    int length = std::vsnprintf(line, sizeof line, format, copy);
    va_end(copy);
    {
        std::lock_guard<std::mutex> lock(jvmOutputMutex);
        jvmOutput += line;
    }
    return std::vfprintf(stream, format, arguments) < 0 ? -1 : length;
}

std::string takeJvmOutput()
{
    // Returns the text and empties it under one lock, so output that arrives in between is neither
    // lost nor seen twice.
    std::lock_guard<std::mutex> lock(jvmOutputMutex);
    return std::exchange(jvmOutput, {});
}

// Set once by JvmEnvironment before the first test; env() relies on it.
JavaVM* theVm = nullptr;

// One JVM per process is all JNI allows, so it lives for the whole test program.
class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        std::string classPath = std::string("-Djava.class.path=") + GLINTRAIL_ANDROID_CLASSES_DIR;
        // The "vfprintf" entry passes a function pointer in its second field, which the other
        // options leave null. It routes the JVM's messages, the JNI check warnings among them,
        // into jvmOutput.
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)},
        };
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = sizeof options / sizeof options[0];
        arguments.options = options;
        // An option the JVM does not know makes its creation fail, rather than being dropped
        // silently.
        arguments.ignoreUnrecognized = JNI_FALSE;
        JNIEnv* env = nullptr;
        // Also attaches the calling thread to the JVM. The tests run on this same thread, so env()
        // finds an environment for it.
        ASSERT_EQ(JNI_CreateJavaVM(&theVm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);
        // What the JVM does when the activity loads the library.
        ASSERT_EQ(JNI_OnLoad(theVm, nullptr), JNI_VERSION_1_6);
    }

    void TearDown() override
    {
        // The platform calls are reset while the JVM still exists, and only then is it shut down.
        orvgames::setPlatformCalls(nullptr);
        theVm->DestroyJavaVM();
    }
};

// Registered while globals are initialized, before the tests are started. GoogleTest takes
// ownership of the environment and deletes it, so it must be made with new and not deleted here.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

JNIEnv* env()
{
    JNIEnv* current = nullptr;
    // Gives the environment of the calling thread, or leaves the pointer null when that thread is
    // not attached to the JVM.
    theVm->GetEnv(reinterpret_cast<void**>(&current), JNI_VERSION_1_6);
    return current;
}

// The calls the stand-in activity recorded since the last look, one per entry.
std::vector<std::string> takeRecordedCalls()
{
    JNIEnv* e = env();
    jclass activity = e->FindClass("com/fernquill/glintrail/MainActivity");
    jmethodID take = e->GetStaticMethodID(activity, "takeCalls", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(e->CallStaticObjectMethod(activity, take));
    // The exception is tested first, since the result of a call that threw means nothing.
    // ADD_FAILURE marks the test as failed but lets it go on with an empty list.
    if (e->ExceptionCheck() || !text) {
        e->ExceptionDescribe();
        e->ExceptionClear();
        ADD_FAILURE() << "the stand-in activity could not report its calls";
        return {};
    }
    const char* characters = e->GetStringUTFChars(text, nullptr);
    // Copied before the characters are given back, because the pointer is not valid after the
    // release.
    std::string joined(characters);
    e->ReleaseStringUTFChars(text, characters);
    e->DeleteLocalRef(text);
    e->DeleteLocalRef(activity);

    std::vector<std::string> calls;
    // Splits at line breaks. For "a\nb" it takes "a", goes on at 2, takes "b" up to the end at 3,
    // and stops as start becomes 4. An empty text gives no entries, not one empty entry.
    for (std::size_t start = 0; !joined.empty() && start <= joined.size();) {
        std::size_t end = joined.find('\n', start);
        if (end == std::string::npos) {
            end = joined.size();
        }
        calls.push_back(joined.substr(start, end - start));
        start = end + 1;
    }
    return calls;
}

// Empties the recorded calls and the JVM's output before each test, so that what is found later
// belongs to that test. Afterwards it requires that no Java exception is pending and that the JNI
// checks printed no warning, which makes each test a check of correct JNI use as well.
class JniPlatformCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        takeRecordedCalls();
        takeJvmOutput();
    }
    void TearDown() override
    {
        EXPECT_FALSE(env()->ExceptionCheck()) << "a call left a Java exception pending";
        EXPECT_THAT(takeJvmOutput(), Not(HasSubstr("WARNING"))) << "the JVM's JNI checks complained";
    }

    // Fetched anew for each test object, which is built after the environment has started the JVM
    // and run JNI_OnLoad.
    orvgames::PlatformCalls& calls = orvgames::getPlatformCalls();
};

TEST_F(JniPlatformCallsTest, EveryVoidMethodOfTheActivityIsReachedWithItsArgument)
{
    // One row per method: argument picks the calling function, and number or text is used only for
    // its own kind. recorded is the line expected from the activity, the name followed by a blank
    // and the argument if there is one.
    struct Case {
        const char* name;
        enum { kNone, kInt, kText } argument;
        int number;
        const char* text;
        const char* recorded;
    };
    // The negative score and the accented letter check that a sign and a character outside ASCII
    // arrive unchanged.
    const Case cases[] = {
        {"CPP_startBanner", Case::kNone, 0, nullptr, "CPP_startBanner"},
        {"CPP_showBanner", Case::kNone, 0, nullptr, "CPP_showBanner"},
        {"CPP_hideBanner", Case::kNone, 0, nullptr, "CPP_hideBanner"},
        {"CPP_resetBannerPosition", Case::kInt, 2, nullptr, "CPP_resetBannerPosition 2"},
        {"CPP_showOfferWall", Case::kNone, 0, nullptr, "CPP_showOfferWall"},
        {"CPP_showMore", Case::kNone, 0, nullptr, "CPP_showMore"},
        {"CPP_exit", Case::kInt, 3, nullptr, "CPP_exit 3"},
        {"CPP_vibrate", Case::kInt, 1000, nullptr, "CPP_vibrate 1000"},
        {"CPP_submitScore", Case::kInt, -7, nullptr, "CPP_submitScore -7"},
        {"CPP_showLeaderboard", Case::kNone, 0, nullptr, "CPP_showLeaderboard"},
        {"CPP_showAllLeaderboard", Case::kNone, 0, nullptr, "CPP_showAllLeaderboard"},
        {"CPP_googlePlayServiceSignIn", Case::kNone, 0, nullptr, "CPP_googlePlayServiceSignIn"},
        {"CPP_showAchievement", Case::kNone, 0, nullptr, "CPP_showAchievement"},
        {"CPP_unlockAchievement", Case::kInt, 4, nullptr, "CPP_unlockAchievement 4"},
        {"CPP_incrementAchievement", Case::kInt, 5, nullptr, "CPP_incrementAchievement 5"},
        {"CPP_showFacebookAppInviteDialog", Case::kNone, 0, nullptr, "CPP_showFacebookAppInviteDialog"},
        {"CPP_showFacebookPostStatusUpdateDialog", Case::kText, 0, "a delphisplitb délphisplit",
         "CPP_showFacebookPostStatusUpdateDialog a delphisplitb délphisplit"},
        {"CPP_openUrl", Case::kText, 0, "https://example.org/a?b=c", "CPP_openUrl https://example.org/a?b=c"},
        {"CPP_gotoMarket", Case::kText, 0, "com.fernquill.other", "CPP_gotoMarket com.fernquill.other"},
    };
    for (const Case& c : cases) {
        switch (c.argument) {
            case Case::kNone:
                calls.callStaticJavaFunctionByName(c.name);
                break;
            case Case::kInt:
                calls.callStaticJavaFunctionByNameINT(c.name, c.number);
                break;
            case Case::kText:
                calls.callStaticJavaFunctionByNameSTRING(c.name, c.text);
                break;
        }
        // Taken after each call, so a call that reached the wrong method, two methods or none
        // fails on its own row.
        EXPECT_EQ(takeRecordedCalls(), std::vector<std::string>{c.recorded}) << c.name;
    }
}

TEST_F(JniPlatformCallsTest, AnsweringMethodsGiveTheActivitysValues)
{
    EXPECT_TRUE(calls.callStaticJavaFunctionByNameSTRINGReturnBool("checkAppInstalled", "com.fernquill.installed"));
    EXPECT_FALSE(calls.callStaticJavaFunctionByNameSTRINGReturnBool("checkAppInstalled", "com.fernquill.other"));
    EXPECT_EQ(calls.callStaticJavaFunctionByNameReturnInt("getAppVersion"), 117);
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("getUUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("getExtraDeviceString"), "jvm-test-device");
    // The recorded list shows that each question reached Java once, in order and with its
    // argument.
    EXPECT_EQ(takeRecordedCalls(), (std::vector<std::string>{"checkAppInstalled com.fernquill.installed",
                                                             "checkAppInstalled com.fernquill.other", "getAppVersion",
                                                             "getUUID", "getExtraDeviceString"}));
}

TEST_F(JniPlatformCallsTest, AnEmptyOrMissingTextIsNone)
{
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("emptyText"), std::nullopt);
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("nullText"), std::nullopt);
    // Both methods did run, so the missing value comes from their answers and not from a failed
    // lookup.
    EXPECT_EQ(takeRecordedCalls(), (std::vector<std::string>{"emptyText", "nullText"}));
}

TEST_F(JniPlatformCallsTest, AMissingMethodOrSignatureGivesFalseZeroOrNoneAndLaterCallsStillWork)
{
    // A failed method lookup leaves a NoSuchMethodError pending in JNI. It has to be cleared
    // within each call, or the next one would run with an exception pending.
    calls.callStaticJavaFunctionByName("CPP_noSuchMethod");
    calls.callStaticJavaFunctionByNameINT("CPP_showBanner", 1);  // exists, but as "()V"
    calls.callStaticJavaFunctionByNameSTRING("CPP_vibrate", "x");
    EXPECT_FALSE(calls.callStaticJavaFunctionByNameSTRINGReturnBool("noSuchCheck", "com.fernquill.installed"));
    EXPECT_EQ(calls.callStaticJavaFunctionByNameReturnInt("getUUID"), 0);
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("getAppVersion"), std::nullopt);
    // None of the six may reach the activity, not even those whose name exists with another
    // signature.
    EXPECT_THAT(takeRecordedCalls(), IsEmpty());

    // A valid call still gets its real answer, so nothing was left behind by the failed lookups.
    EXPECT_EQ(calls.callStaticJavaFunctionByNameReturnInt("getAppVersion"), 117);
}

TEST_F(JniPlatformCallsTest, AMethodThatThrowsGivesZeroAndLeavesNoException)
{
    // The method is found and entered, as the recorded list below shows, but throws. The caller
    // sees the same 0 as for a missing method.
    EXPECT_EQ(calls.callStaticJavaFunctionByNameReturnInt("failingCall"), 0);
    EXPECT_EQ(calls.callStaticJavaFunctionByNameReturnInt("getAppVersion"), 117);
    EXPECT_EQ(takeRecordedCalls(), (std::vector<std::string>{"failingCall", "getAppVersion"}));
    // Emptied here so that the printed exception is not part of what TearDown searches for
    // warnings.
    takeJvmOutput();  // the described exception
}

// Counts the texts this thread takes out of Java strings and gives back, by putting counting
// entries into this thread's JNI function table (the JVM itself is called unchanged).
class StringCharsWatch {
public:
    // Copies the whole function table and replaces two entries in the copy, so the other JNI
    // functions work as before. The initializers rely on _original and _patched being set before
    // the environment is pointed at the copy.
    explicit StringCharsWatch(JNIEnv* env) : _env(env), _original(env->functions), _patched(*env->functions)
    {
        // JNI functions are plain C functions with no place for an object, so they find it through
        // this static pointer. For that reason only one watch may exist at a time.
        watch = this;
        _patched.GetStringUTFChars = &getChars;
        _patched.ReleaseStringUTFChars = &releaseChars;
        _env->functions = &_patched;
    }
    ~StringCharsWatch()
    {
        // Must happen before _patched goes away, or the thread's environment would point into a
        // dead object.
        _env->functions = _original;
        watch = nullptr;
    }
    // Not copyable, since the environment points at the table inside this very object.
    StringCharsWatch(const StringCharsWatch&) = delete;
    StringCharsWatch& operator=(const StringCharsWatch&) = delete;

    int taken = 0;
    int givenBack = 0;
    int givenBackUnknown = 0;
    std::vector<const char*> outstanding;

private:
    static const char* JNICALL getChars(JNIEnv* env, jstring text, jboolean* isCopy)
    {
        // Goes through the original table; calling through env would come straight back here. A
        // null result is not counted, as there is nothing to give back.
        const char* characters = watch->_original->GetStringUTFChars(env, text, isCopy);
        if (characters) {
            ++watch->taken;
            watch->outstanding.push_back(characters);
        }
        return characters;
    }
    static void JNICALL releaseChars(JNIEnv* env, jstring text, const char* characters)
    {
        auto& open = watch->outstanding;
        // Texts are told apart by address. One match is removed per release, so an address handed
        // out twice has to be given back twice.
        auto found = std::find(open.begin(), open.end(), characters);
        if (found == open.end()) {
            ++watch->givenBackUnknown;
            return;  // a second release would corrupt the JVM; count it instead
        }
        open.erase(found);
        ++watch->givenBack;
        watch->_original->ReleaseStringUTFChars(env, text, characters);
    }

    static inline StringCharsWatch* watch = nullptr;
    JNIEnv* _env;
    const JNINativeInterface_* _original;
    JNINativeInterface_ _patched;
};

TEST_F(JniPlatformCallsTest, EveryTextTakenFromJavaIsGivenBackOnce)
{
    // Declared in the test body, so the original table is back in place before TearDown makes its
    // own checks.
    StringCharsWatch watch(env());
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("getUUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("emptyText"), std::nullopt);
    EXPECT_EQ(calls.callStringStaticJavaFunctionByName("nullText"), std::nullopt);
    EXPECT_EQ(watch.givenBack, watch.taken);
    // Without this, the equality above would also hold if the watch had seen no text at all. How
    // many are taken for the empty text is left open.
    EXPECT_GE(watch.taken, 1);
    EXPECT_EQ(watch.givenBackUnknown, 0);
    EXPECT_THAT(watch.outstanding, IsEmpty());
    // Comes after the counts, because it takes a text out of Java itself and would change them.
    takeRecordedCalls();
}

// Native code called from the frame loop never returns to Java, so any local reference it
// keeps piles up for the whole run; the JVM's checks warn as soon as that happens.
TEST_F(JniPlatformCallsTest, RepeatedCallsKeepNoLocalReferences)
{
    // Each round covers the three ways an argument or answer can hold a reference, plus a failed
    // lookup, which must not leave its exception object behind. The warning itself is caught by
    // TearDown.
    for (int i = 0; i < 2000; ++i) {
        // Fatal, so a failure ends the test at once instead of being reported up to 2000 times.
        ASSERT_EQ(calls.callStringStaticJavaFunctionByName("getUUID"), "0f8fad5b-d9cb-469f-a165-70867728950e");
        ASSERT_TRUE(calls.callStaticJavaFunctionByNameSTRINGReturnBool("checkAppInstalled", "com.fernquill.installed"));
        calls.callStaticJavaFunctionByNameSTRING("CPP_openUrl", "https://example.org");
        calls.callStaticJavaFunctionByName("CPP_noSuchMethod");
    }
    // Clears the 6000 recorded lines, three per round, since the missing method records nothing.
    takeRecordedCalls();
}

}  // namespace
