// The entry points the JVM looks up by name in the library the activity loads.
#include <jni.h>

#include <memory>
#include <string>

#include "Promotion/ORVBridge.h"
#include "Promotion/ORVLaunchArguments.h"
#include "platform/android/JniPlatformCalls.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/)
{
    orvgames::setPlatformCalls(std::make_unique<glintrail::android::JniPlatformCalls>(vm));
    return JNI_VERSION_1_6;
}

// The device build has no web API setting, so its services stay quiet, as a desktop's do
// without one. Whichever of this and the game's launch starts the bridge first decides.
extern "C" JNIEXPORT jstring JNICALL Java_com_fernquill_glintrail_MainActivity_nativeGetID(JNIEnv* env,
                                                                                           jobject /*activity*/,
                                                                                           jint code)
{
    orvgames::ORVBridge::init(orvgames::glintrailLaunchArguments(""));
    std::string id = orvgames::ORVBridge::getID(code);
    return env->NewStringUTF(id.c_str());
}
