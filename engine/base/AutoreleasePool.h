#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by autorelease() until the end of the frame.
// The pool owns one reference per entry; an object added twice is released twice.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every entry; objects autoreleased while draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
