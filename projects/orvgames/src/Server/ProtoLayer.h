#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <protobuf-c/protobuf-c.h>

#include "Server/BaseResponseMsg.h"
#include "Server/Buffer.h"
#include "Server/ProtoFrame.h"
#include "proto/promotion.pb-c.h"

namespace engine {
class Scheduler;
}

namespace orvgames {

// The client of the promotion server. Requests become frames and go out one at a time over a
// connection opened on demand and ended once nothing is outstanding; results and connection
// events reach the registered callbacks on the main thread. The latest configuration is kept in
// memory and in "config_dir/stage.conf" with its pictures beside it.
//
// Main thread only, except the members marked as the socket thread's.
class ProtoLayer {
public:
    // (message, type): type > 0 with the decoded result, 0 when a connection came up, -1 when one
    // failed or ended (no message). The message is valid only during the call.
    using MessageCallback = std::function<void(ProtobufCMessage* message, int type)>;

    // Posted on the notification centre, on the main thread, when a new configuration is adopted
    // (what the promotion features show may have changed).
    static constexpr const char* kConfigAdoptedNotification = "ORVGAMES_CONFIG_ADOPTED";

    static ProtoLayer* getInstance();
    // Ends any connection quietly and releases everything; deliveries still queued are dropped.
    static void destroyInstance();

    bool init();
    void initConfig();
    GetConfigResult* getLocalConfig();
    // What the cache writer does for one adoption: removals first, then the files in order.
    struct CacheJob {
        std::vector<std::string> removals;
        std::vector<std::pair<std::string, std::string>> files;
    };
    // Adds the pictures and "stage.conf" of `result` to the job; the result is left with plain
    // names, two bytes of each picture and a link for every entry.
    void saveConfigToFile(GetConfigResult* result, CacheJob& job);
    // Adds the removal of every file the old configuration's cache holds.
    void removeOldConfigFromFile(GetConfigResult* old, CacheJob& job);

    // The product name sent as gameInternalId; getConfig does nothing while it is empty.
    void setGameId(const std::string& gameId) { _gameId = gameId; }
    const std::string& getGameId() const { return _gameId; }
    const std::string& getConfigDir() const { return _configDir; }

    bool getConnectionStatus() const;
    void connectServer();
    void checkConectionStatus();
    void reset();
    void reconnectServer();
    void clearQueueMsg();

    void getConfig();
    void clientLogin();
    void getPopupData();
    void getLeaderBoard();
    void sendTrackingData();

    // Builds the frame and sends it, or queues it while a result is awaited, others wait or no
    // connection is up. 0 when queued, -1 when the frame could not be built.
    int sendMessage(ProtobufCMessage* message, int type);
    // One send on the socket; what the socket does not take goes to the partial-send queue.
    bool sendMessage(const char* data, int length);
    void sendQueueMsg();

    // One registration per owner; registering again replaces the callback.
    void registerMessageCallback(MessageCallback callback, void* owner);
    void unregisterMessageCallback(void* owner);
    void dispatchResponseCallbacks(BaseResponseMsg* delivery);

    // Socket thread: they only post deliveries.
    void broadcastConnectionSucceeded();
    void broadcastConnectionFailed();
    void broadcastConnectionDisconnected();

    std::int64_t getBannerFlag() const { return _bannerFlag; }
    int getPopupPercent() const { return _popupPercent; }
    int getShowMoreFlag() const;
    // Empty when there is no link (two characters or fewer).
    std::string getShowMoreLink() const;
    // `count` is left untouched without a configuration.
    PopupDataItem** getPopupArray(int* count) const;
    PopupDataItem* getNextPopup();
    PopupDataItem** getIconArray(int* count) const;
    PopupDataItem* getNextIcon();
    const GetConfigResult* getCurrentConfig() const { return _config; }
    // The cache of an adopted configuration is written on a thread of its own; this waits for it.
    void waitForCacheWrites();

    // The most entries (pop-ups and icons each) and picture bytes one answer may bring; a larger
    // answer is not adopted.
    static constexpr std::size_t kMaxAdoptedEntries = 64;
    static constexpr std::size_t kMaxAdoptedPictureBytes = 8 * 1024 * 1024;
    std::size_t getPendingRequestCount() const { return _pendingRequests.size(); }
    bool isAwaitingResponse() const { return _awaitingResponse; }

    // `length` random letters and a terminating zero; leaves the game's random generator alone.
    static void getRandomString(char* out, int length);

    // Socket thread.
    void* processSocketMessage(void* unused);
    void threadFunc();
    // False when a send failed and the connection must end.
    bool sendQueuedBuffer();
    // Either thread.
    void addBufferToSendingQueue(Buffer buffer);
    // Before a new connection is published: no result is awaited on it yet, and no tail of an
    // earlier connection may go out on it.
    void prepareForConnection();

    // Twenty one-second waits without a complete frame after a send end the connection; a test
    // of a silent server may ask for fewer.
    static constexpr int kResponseTimeoutTicks = 20;
    void setResponseTimeoutTicks(int ticks) { _responseTimeoutTicks = ticks; }

private:
    ProtoLayer();
    ~ProtoLayer();

    ClientBaseMessage getSession(std::string& deviceId) const;
    // Sends a request whose only content is the envelope in `reply`.
    void sendWithSession(ProtobufCMessage* request, ClientBaseMessage** reply, int type);
    void post(ProtobufCMessage* message, int type);
    void adoptConfig(GetConfigResult* result);
    // Whether the answer is small enough to adopt; logs why not.
    static bool isWithinAdoptionLimits(const GetConfigResult* result);
    void releaseConfig();
    // Ends the connection from the main thread; the socket thread closes the descriptor.
    void dropConnection();
    void clearSendingQueue();

    std::string _gameId;
    std::string _configDir;
    GetConfigResult* _config = nullptr;  // owned
    // A configuration request went out (or waits to) and its answer has not come: only that
    // answer is adopted.
    bool _configRequested = false;
    std::thread _cacheWriter;
    std::int64_t _bannerFlag = 1;
    int _popupPercent = 0;
    int _popupIndex = 0;
    int _iconIndex = 0;
    std::deque<Buffer> _pendingRequests;
    std::vector<std::pair<void*, MessageCallback>> _callbacks;
    std::chrono::steady_clock::time_point _lastSendTime;
    engine::Scheduler* _scheduler;
    unsigned _generation;

    std::atomic<bool> _awaitingResponse{true};
    std::atomic<int> _idleTicks{-1};
    std::atomic<int> _responseTimeoutTicks{kResponseTimeoutTicks};
    std::atomic<bool> _quietClose{false};

    std::mutex _sendingQueueMutex;
    std::list<Buffer> _sendingQueue;  // tails of partly sent frames, oldest first
};

}  // namespace orvgames
