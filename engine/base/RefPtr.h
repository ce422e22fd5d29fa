/*
 * Copying a pointer retains the object, moving hands the reference over, and destruction releases
 * it. The count lives in the object, so any number of RefPtrs can be made from the same raw
 * pointer.
 */
#pragma once

#include <utility>

namespace engine {

// Holds one reference to a Ref-derived object for as long as it lives.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds a reference and does not take over the caller's: a new object goes from 1 to 2.
    RefPtr(T* object) : _object(object) { retainObject(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& other) : _object(other._object) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other._object; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            releaseObject();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        if (object != _object) {
            T* previous = _object;
            // The new object is retained before the old one is released, because the old one may
            // hold the last other reference to it.
            _object = object;
            retainObject();
            if (previous) {
                previous->release();
            }
        }
        return *this;
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    operator T*() const { return _object; }  // NOLINT: reads like a raw pointer where one is wanted
    void reset() { *this = nullptr; }

private:
    void retainObject()
    {
        if (_object) {
            _object->retain();
        }
    }
    void releaseObject()
    {
        if (_object) {
            // Cleared before the release, so a destructor that looks back at this pointer finds
            // null.
            std::exchange(_object, nullptr)->release();
        }
    }

    T* _object = nullptr;
};

}  // namespace engine
