#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "http/WebApiPeer.h"

namespace glintrail::test {

// One web API stand-in per test suite, with its routes forgotten before every test.
class WebApiPeerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { peer = std::make_unique<WebApiPeer>(); }
    static void TearDownTestSuite() { peer.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(peer->isRunning());
        peer->reset();
    }

    inline static std::unique_ptr<WebApiPeer> peer;
};

}  // namespace glintrail::test
