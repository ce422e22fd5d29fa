#pragma once

namespace engine {

// Intrusive reference count. Objects start with a count of 1, owned by their creator;
// create() functions hand that reference to the autorelease pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches 0.
    void release();
    // Gives one reference to the current autorelease pool, released when the frame ends.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

// Two-phase creation shared by every engine object: allocate, init(), autorelease.
// Returns nullptr when init() fails.
template <typename T, typename... Args>
T* createWithInit(Args&&... args)
{
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
