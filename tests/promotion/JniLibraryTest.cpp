// Loads the library the activity loads into a real JVM and asks it through the activity's
// native method, as the device does.
#include <jni.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "support/TempDirectory.h"

// The JVM catches its own SIGSEGVs and keeps memory until it exits.
extern "C" const char* __asan_default_options()
{
    // The sanitizer's runtime looks this function up by its name at start-up. The options leave
    // SIGSEGV to the JVM, let it install its own handler, and turn the leak report off.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace {

// Shares one JVM among its tests, since JNI cannot reliably create a second in the same process.
// The suite set-up changes directory, starts the JVM and has the activity load the library; tests
// then ask through nativeId().
class JniLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The library keeps its store in the working directory.
        ASSERT_EQ(chdir(workingDirectory().path().c_str()), 0);
        std::string classPath = std::string("-Djava.class.path=") + GLINTRAIL_ANDROID_CLASSES_DIR;
        // JavaVMOption takes non-const pointers, hence the casts. classPath must stay alive until
        // the JVM is created.
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
        };
        JavaVMInitArgs arguments{};
        arguments.version = JNI_VERSION_1_8;
        arguments.nOptions = sizeof options / sizeof options[0];
        arguments.options = options;
        ASSERT_EQ(JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &arguments), JNI_OK);

        jclass activity = env->FindClass("com/fernquill/glintrail/MainActivity");
        ASSERT_NE(activity, nullptr);
        jmethodID load = env->GetStaticMethodID(activity, "loadNativeLibrary", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(GLINTRAIL_JNI_LIBRARY);
        env->CallStaticVoidMethod(activity, load, path);
        // A Java exception does not unwind C++ code; it stays pending and has to be cleared before
        // further JNI calls. The outcome is kept in loaded, so the test can report a refused
        // library by name.
        loaded = !env->ExceptionCheck();
        if (!loaded) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        }
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(activity);
    }

    static void TearDownTestSuite() { vm->DestroyJavaVM(); }

    static TempDirectory& workingDirectory()
    {
        // Created on first use, which is already in the suite set-up, before a test object exists.
        static TempDirectory directory;
        return directory;
    }

    // What MainActivity.nativeGetID(code) answers.
    static std::string nativeId(int code)
    {
        jclass activity = env->FindClass("com/fernquill/glintrail/MainActivity");
        jmethodID ask = env->GetStaticMethodID(activity, "askNativeID", "(I)Ljava/lang/String;");
        auto id = static_cast<jstring>(env->CallStaticObjectMethod(activity, ask, static_cast<jint>(code)));
        // Kept when Java throws or returns null, so that neither can be mistaken for an empty
        // identifier, which is a valid answer.
        std::string text = "<no answer>";
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
        } else if (id) {
            const char* characters = env->GetStringUTFChars(id, nullptr);
            // Copied before the release, after which the characters may no longer be read.
            text = characters;
            env->ReleaseStringUTFChars(id, characters);
            env->DeleteLocalRef(id);
        }
        env->DeleteLocalRef(activity);
        return text;
    }

    static inline JavaVM* vm = nullptr;
    // A JNIEnv belongs to the thread that got it, so it may be used only on the thread that ran
    // the suite set-up.
    static inline JNIEnv* env = nullptr;
    static inline bool loaded = false;
};

TEST_F(JniLibraryTest, TheActivityGetsTheBridgesIdentifiersThroughItsNativeMethod)
{
    // Fatal, because without the library the questions below have nothing to answer them.
    ASSERT_TRUE(loaded) << "System.load refused " << GLINTRAIL_JNI_LIBRARY;
    EXPECT_EQ(nativeId(0x10016), "glintrail");
    EXPECT_EQ(nativeId(0x10019), "samsung");
    EXPECT_EQ(nativeId(0x10068), "samsung");
    EXPECT_EQ(nativeId(0x10014), "gl-banner-0006");
    EXPECT_EQ(nativeId(0x1006C), "release");
    // An empty answer and "ERROR" are different results: this code is known and has an empty text,
    // the next one is not known.
    EXPECT_EQ(nativeId(0x10018), "");
    EXPECT_EQ(nativeId(0x12345), "ERROR");
}

}  // namespace
