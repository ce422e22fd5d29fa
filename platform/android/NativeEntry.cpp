// The entry points the JVM looks up by name in the library the activity loads.
#include <jni.h>

#include <memory>

#include "platform/android/JniPlatformCalls.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    orvgames::setPlatformCalls(std::make_unique<glintrail::android::JniPlatformCalls>(vm));
    return JNI_VERSION_1_6;
}
