/*
 * Loads the system's zlib and a library that does not exist, and checks through the captured log
 * that a missing function or library is reported by name.
 */
#include "engine/platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include "LogCapture.h"

namespace {

using Version = const char* (*)();

TEST(DynamicLibrary, FindsCallsAndSaysWhyOneOrTheLibraryIsMissing)
{
    LogCapture log;
    const engine::DynamicLibrary zlib("libz.so.1", "Packing");
    ASSERT_TRUE(zlib.isOpen());
    Version version = nullptr;
    ASSERT_TRUE(zlib.find("zlibVersion", version));
    EXPECT_EQ(version()[0], '1');
    EXPECT_TRUE(log.lines().empty());

    EXPECT_FALSE(zlib.find("zlibNoSuchCall", version));
    // A failed find clears the pointer, so the address from the earlier success cannot be called
    // by mistake.
    EXPECT_EQ(version, nullptr);
    EXPECT_EQ(log.countContaining("Packing: the library lacks zlibNoSuchCall"), 1);

    const engine::DynamicLibrary missing("libglintrail-missing.so.0", "Sound");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_EQ(log.countContaining("Sound: cannot load libglintrail-missing.so.0"), 1);
    EXPECT_FALSE(missing.find("anything", version));
    EXPECT_EQ(log.lines().size(), 2u) << "a missing library is reported once, not at every call";
}

}  // namespace
