/*
 * Runs queued HTTP requests from start to finish against a local peer. Four requests go into the
 * manager, processing starts, and frames are run until the owner has heard four results. The
 * checks then cover the result codes, the text, the saved file, the delivering thread and the
 * owner's reference count. A second test shows that starting with nothing queued does no work.
 */
#include "http/HttpManagerFixture.h"

namespace glintrail::test {
namespace {

using orvgames::ORVHttpEvent;

// A listener's target, with the member function that hears the result.
class RequestOwner : public engine::Ref {
public:
    void onFinished(ORVHttpEvent* event)
    {
        codes.push_back(event->getCode());
        data.push_back(event->getData());
        threads.push_back(std::this_thread::get_id());
    }
    // The three lists grow together, so entries at one index describe the same event.
    std::vector<int> codes;
    std::vector<std::string> data;
    std::vector<std::thread::id> threads;
};

class HttpRequestTest : public HttpManagerFixture {
protected:
    void SetUp() override
    {
        HttpManagerFixture::SetUp();
        // The fixture holds this first reference itself; TearDown gives it back after the base
        // class has finished.
        owner = new RequestOwner();
    }
    void TearDown() override
    {
        HttpManagerFixture::TearDown();
        owner->release();
    }
    RequestOwner* owner = nullptr;
};

TEST_F(HttpRequestTest, QueuedRequestsReachTheirListenerOnTheMainThread)
{
    peer->route(R"({"path": "/hello", "text": "hello there"})");
    peer->route(R"({"path": "/files/level.bin", "text": "level bytes"})");
    const std::string savePath = root + "level.bin";
    // The directory `missing` is not created here, so this request has a good address but a file
    // that cannot be created.
    const std::string missingDirectory = root + "missing/level.bin";
    using orvgames::kORVHttpListenerTypeFile;
    using orvgames::kORVHttpListenerTypeText;
    manager->addRequest(peer->url("/hello").c_str(), kORVHttpListenerTypeText, "", owner, &RequestOwner::onFinished);
    manager->addRequest(peer->url("/files/level.bin").c_str(), kORVHttpListenerTypeFile, savePath.c_str(), owner,
                        &RequestOwner::onFinished);
    manager->addRequest(peer->url("/nothing").c_str(), kORVHttpListenerTypeText, "", owner, &RequestOwner::onFinished);
    manager->addRequest(peer->url("/files/level.bin").c_str(), kORVHttpListenerTypeFile, missingDirectory.c_str(),
                        owner, &RequestOwner::onFinished);
    EXPECT_TRUE(logs.contains("ORVGAMES: ORVHTTP::addRequest: _listenerListQueue.len=4"));
    EXPECT_EQ(owner->getReferenceCount(), 5u);  // each listener keeps its target

    manager->startProcessRequest();
    ASSERT_TRUE(runFramesUntil([&] { return owner->codes.size() == 4; }));

    using orvgames::kORVHttpEventCodeCreateFileFailed;
    using orvgames::kORVHttpEventCodeSucceed;
    using orvgames::kORVHttpEventCodeTransferFailed;
    // Results come in the order queued: text, file, the unrouted `/nothing`, then the path that
    // cannot be created.
    EXPECT_EQ(owner->codes, (std::vector<int>{kORVHttpEventCodeSucceed, kORVHttpEventCodeSucceed,
                                              kORVHttpEventCodeTransferFailed, kORVHttpEventCodeCreateFileFailed}));
    // Only a text listener gets the body as data. The successful download reports an empty string
    // because its bytes went to `savePath`.
    EXPECT_EQ(owner->data, (std::vector<std::string>{"hello there", "", "", ""}));
    EXPECT_EQ(readFile(savePath), "level bytes");
    for (const auto& thread : owner->threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
    EXPECT_TRUE(logs.contains("ORVGAMES: EVENT DELETED 4"));
    engine::Director::getInstance()->mainLoop(0);  // the listeners' creation references end with the frame
    // Four of the five references are gone, leaving the fixture's own.
    EXPECT_EQ(owner->getReferenceCount(), 1u);
}

TEST_F(HttpRequestTest, AnEmptyQueueStartsNothing)
{
    manager->startProcessRequest();
    runFrames(3);
    EXPECT_FALSE(logs.contains("ORVHTTP::processThread"));
}

}  // namespace
}  // namespace glintrail::test
