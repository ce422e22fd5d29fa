/*
 * Follows reference counts through the autorelease pool and RefPtr, using an object whose
 * destructor bumps a counter owned by the test. The counter can still be read once the object is
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace {

struct Probe : engine::Ref {
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    ~Probe() override { ++*destroyed_; }
    int* destroyed_;
};

TEST(Ref, AutoreleasedObjectLivesUntilTheDrain)
{
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    probe->autorelease();
    // The creation reference now belongs to the pool. This second one keeps the probe alive when
    // the drain gives the first back.
    probe->retain();
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    probe->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, HoldsOneReferenceThroughCopiesMovesAndReassignment)
{
    int destroyed = 0;
    auto* probe = new Probe(&destroyed);
    {
        engine::RefPtr<Probe> first(probe);
        probe->release();  // the holder is now the only owner
        engine::RefPtr<Probe> copy = first;
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        // A move hands the reference over, so the count stays at 2 where a copy would make it 3.
        engine::RefPtr<Probe> moved = std::move(copy);
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        first = first.get();  // self-assignment keeps the object
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        moved.reset();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

}  // namespace
