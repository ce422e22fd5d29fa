/*
 * Turns each host call into a call of a static method on the Java activity. The public methods
 * pair a JNI signature with a small lambda; callStatic supplies the environment, the class and the
 * method, runs the lambda and clears whatever Java threw, so a lambda may simply return when
 * something fails. Answers leave the lambdas through variables captured by reference. An
 * environment belongs to one thread, so it is asked for at each call, while the class stays in a
 * global reference from constructor to destructor.
 */
#include "platform/android/JniPlatformCalls.h"

#include "engine/base/Log.h"

namespace glintrail::android {

namespace {

// Deletes a local reference when it goes out of scope; native code running outside a Java
// call (the game's frame loop) never gets its local references back otherwise.
class LocalRef {
public:
    LocalRef(JNIEnv* env, jobject object) : _env(env), _object(object) {}
    // Deleting a local reference is one of the few JNI calls allowed while an exception is
    // pending, so a lambda may unwind before callStatic clears it.
    ~LocalRef()
    {
        if (_object) {
            _env->DeleteLocalRef(_object);
        }
    }
    // A copy would delete the same reference a second time.
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    jobject get() const { return _object; }

private:
    JNIEnv* _env;
    jobject _object;
};

// A Java text argument; null for a null text.
jstring newJavaString(JNIEnv* env, const char* text)
{
    return text ? env->NewStringUTF(text) : nullptr;
}

}  // namespace

JniPlatformCalls::JniPlatformCalls(JavaVM* vm) : _vm(vm)
{
    JNIEnv* env = currentEnv();
    if (!env) {
        return;
    }
    // FindClass gives a local reference, good only on this thread and for a limited time; the
    // global one made from it below may be kept in a field and used from other threads.
    LocalRef found(env, env->FindClass(kActivityClass));
    if (!found.get()) {
        // A failed lookup leaves an exception pending, and most JNI calls are not allowed until it
        // is cleared.
        env->ExceptionClear();
        engine::logWarning("android: %s not found yet, looking it up at every call", kActivityClass);
        return;
    }
    _activityClass = static_cast<jclass>(env->NewGlobalRef(found.get()));
}

JniPlatformCalls::~JniPlatformCalls()
{
    if (!_activityClass) {
        return;
    }
    // A JVM that is already gone answers "not attached" and took the reference with it.
    if (JNIEnv* env = currentEnv()) {
        env->DeleteGlobalRef(_activityClass);
    }
}

JNIEnv* JniPlatformCalls::currentEnv() const
{
    JNIEnv* env = nullptr;
    // GetEnv only reports the environment of a thread that is already attached; it does not attach
    // one.
    if (_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        return nullptr;
    }
    return env;
}

// Finds the method and runs `call(env, class, method)`; true when the method exists and ran
// without throwing. Leaves no exception and no local reference behind.
template <typename Call>
bool JniPlatformCalls::callStatic(const char* name, const char* signature, Call&& call)
{
    JNIEnv* env = currentEnv();
    if (!env) {
        engine::log("android: %s called from a thread the JVM does not know", name);
        return false;
    }
    // Stays empty when the held class is used, so the global reference is never deleted as a local
    // one.
    LocalRef lookedUp(env, _activityClass ? nullptr : env->FindClass(kActivityClass));
    jclass activityClass = _activityClass ? _activityClass : static_cast<jclass>(lookedUp.get());
    if (!activityClass) {
        env->ExceptionClear();
        engine::logWarning("android: %s not found, %s skipped", kActivityClass, name);
        return false;
    }
    // The signature must match exactly, return type included: "(I)V" finds a method taking one int
    // and returning nothing, not one that returns a boolean.
    jmethodID method = env->GetStaticMethodID(activityClass, name, signature);
    if (!method) {
        env->ExceptionClear();
        engine::log("android: no static method %s%s", name, signature);
        return false;
    }
    call(env, activityClass, method);
    // This also catches exceptions raised by the lambda's own JNI calls, such as a text that could
    // not be created.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        engine::log("android: %s%s threw", name, signature);
        return false;
    }
    return true;
}

void JniPlatformCalls::callStaticJavaFunctionByName(const char* name)
{
    callStatic(name, "()V",
               [](JNIEnv* env, jclass activity, jmethodID method) { env->CallStaticVoidMethod(activity, method); });
}

void JniPlatformCalls::callStaticJavaFunctionByNameINT(const char* name, int value)
{
    callStatic(name, "(I)V", [value](JNIEnv* env, jclass activity, jmethodID method) {
        // The arguments are variadic, so nothing converts them: the value must already have the
        // type the signature names.
        env->CallStaticVoidMethod(activity, method, static_cast<jint>(value));
    });
}

void JniPlatformCalls::callStaticJavaFunctionByNameSTRING(const char* name, const char* text)
{
    callStatic(name, "(Ljava/lang/String;)V", [text](JNIEnv* env, jclass activity, jmethodID method) {
        // A null text goes to Java as null; only a text that was given but could not be converted
        // stops the call.
        LocalRef argument(env, newJavaString(env, text));
        if (text && !argument.get()) {
            return;  // out of memory: the pending exception is reported by the caller
        }
        env->CallStaticVoidMethod(activity, method, argument.get());
    });
}

bool JniPlatformCalls::callStaticJavaFunctionByNameSTRINGReturnBool(const char* name, const char* text)
{
    jboolean result = JNI_FALSE;
    bool called =
        callStatic(name, "(Ljava/lang/String;)Z", [text, &result](JNIEnv* env, jclass activity, jmethodID method) {
            LocalRef argument(env, newJavaString(env, text));
            if (text && !argument.get()) {
                return;
            }
            result = env->CallStaticBooleanMethod(activity, method, argument.get());
        });
    // False also stands for a missing method, an unknown thread or an exception, so callers cannot
    // tell these from a Java false.
    return called && result == JNI_TRUE;
}

int JniPlatformCalls::callStaticJavaFunctionByNameReturnInt(const char* name)
{
    jint result = 0;
    bool called = callStatic(name, "()I", [&result](JNIEnv* env, jclass activity, jmethodID method) {
        result = env->CallStaticIntMethod(activity, method);
    });
    return called ? static_cast<int>(result) : 0;
}

std::optional<std::string> JniPlatformCalls::callStringStaticJavaFunctionByName(const char* name)
{
    std::optional<std::string> result;
    callStatic(name, "()Ljava/lang/String;", [&result](JNIEnv* env, jclass activity, jmethodID method) {
        LocalRef text(env, env->CallStaticObjectMethod(activity, method));
        // With an exception pending the returned object means nothing and no string function may
        // be called.
        if (!text.get() || env->ExceptionCheck()) {
            return;
        }
        auto javaText = static_cast<jstring>(text.get());
        jsize length = env->GetStringUTFLength(javaText);
        // An empty Java text gives no value, just as a null one does.
        if (length <= 0) {
            return;
        }
        const char* characters = env->GetStringUTFChars(javaText, nullptr);
        if (!characters) {
            return;  // out of memory, reported by the caller
        }
        // The length counts bytes of JNI's modified UTF-8, not characters. The copy must be made
        // before the characters are released.
        result.emplace(characters, static_cast<std::size_t>(length));
        env->ReleaseStringUTFChars(javaText, characters);
    });
    return result;
}

}  // namespace glintrail::android
