#pragma once

#include <jni.h>

#include "Promotion/PlatformCalls.h"

namespace glintrail::android {

// Calls the static methods of the activity through JNI, looking each one up by name and
// signature at every call, so a host without a method only loses that method. Any Java
// exception is cleared and the call answers false, 0 or nothing. Callers must be on a thread
// the JVM knows (the activity's main and drawing threads are).
class JniPlatformCalls final : public orvgames::PlatformCalls {
public:
    static constexpr const char* kActivityClass = "com/fernquill/glintrail/MainActivity";

    // `vm` must outlive this object. The activity class is looked up now and held, because a
    // lookup by name made later from native code may only see the system's classes; when it
    // is not found now, every call looks it up again.
    explicit JniPlatformCalls(JavaVM* vm);
    ~JniPlatformCalls() override;
    JniPlatformCalls(const JniPlatformCalls&) = delete;
    JniPlatformCalls& operator=(const JniPlatformCalls&) = delete;

    void callStaticJavaFunctionByName(const char* name) override;
    void callStaticJavaFunctionByNameINT(const char* name, int value) override;
    void callStaticJavaFunctionByNameSTRING(const char* name, const char* text) override;
    bool callStaticJavaFunctionByNameSTRINGReturnBool(const char* name, const char* text) override;
    int callStaticJavaFunctionByNameReturnInt(const char* name) override;
    std::optional<std::string> callStringStaticJavaFunctionByName(const char* name) override;

private:
    template <typename Call>
    bool callStatic(const char* name, const char* signature, Call&& call);
    JNIEnv* currentEnv() const;

    JavaVM* _vm;
    jclass _activityClass = nullptr;  // global reference, or null when the class was not found
};

}  // namespace glintrail::android
