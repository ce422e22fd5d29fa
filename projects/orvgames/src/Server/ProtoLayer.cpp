/*
 * Runs the request cycle of the promotion client. A request is framed, then sent at once or
 * queued; the socket thread posts results and connection events to the main thread, where
 * dispatchResponseCallbacks ends the wait, adopts a requested configuration, calls the registered
 * callbacks and sends the next queued frame or drops the idle connection. _awaitingResponse is the
 * gate that keeps one request in flight at a time. The single instance is shared with the socket
 * thread, so that thread must be joined before the instance is deleted.
 */
#include "Server/ProtoLayer.h"

#include <cstdlib>
#include <ctime>

#include "Promotion/ORVBridge.h"
#include "Server/ProtoFrame.h"
#include "Server/SocketThread.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/View.h"
#include "engine/platform/Application.h"
#include "engine/scheduler/Scheduler.h"

namespace orvgames {

namespace {
ProtoLayer* sInstance = nullptr;
// Numbers the clients made so far, starting at 1, so that a delivery posted for client 1 is not
// handed to client 2 after a destroy and a new getInstance.
unsigned sGeneration = 0;
}  // namespace

ProtoLayer* ProtoLayer::getInstance()
{
    if (sInstance == nullptr) {
        sInstance = new ProtoLayer();
    }
    return sInstance;
}

void ProtoLayer::destroyInstance()
{
    if (sInstance == nullptr) {
        return;
    }
    // Set before the connection is ended, so that the socket thread finds it when it reports the
    // disconnect.
    sInstance->_quietClose = true;
    SocketThread* socketThread = SocketThread::getInstance();
    socketThread->endConnection();
    // The socket thread posts through the instance, so it must have finished before the delete
    // below.
    socketThread->join();
    socketThread->setConnectionStatus(false);
    delete sInstance;
    sInstance = nullptr;
}

ProtoLayer::ProtoLayer()
    :  // Made here, on the main thread, before the socket thread can post to it.
      _scheduler(engine::Director::getInstance()->getScheduler()),
      _generation(++sGeneration)
{
    init();
}

ProtoLayer::~ProtoLayer()
{
    waitForCacheWrites();
    clearQueueMsg();
    releaseConfig();
}

bool ProtoLayer::init()
{
    // Starts closed: requests are queued until a connection has come up and cleared this mark.
    _awaitingResponse = true;
    _idleTicks = -1;
    initConfig();
    return true;
}

bool ProtoLayer::getConnectionStatus() const
{
    const SocketThread* socketThread = SocketThread::getInstance();
    return socketThread->isConnected() || socketThread->isConnecting();
}

void ProtoLayer::connectServer()
{
    SocketThread* socketThread = SocketThread::getInstance();
    // Without a host the service stays quiet: requests wait in the queue.
    if (!socketThread->isConnected() && !socketThread->isConnecting() && socketThread->hasHost()) {
        socketThread->start();
    }
}

void ProtoLayer::checkConectionStatus()
{
    connectServer();
}

void ProtoLayer::dropConnection()
{
    SocketThread* socketThread = SocketThread::getInstance();
    socketThread->endConnection();
    socketThread->setConnectionStatus(false);
}

void ProtoLayer::reset()
{
    SocketThread* socketThread = SocketThread::getInstance();
    if (socketThread->isConnected()) {
        // The flag goes up before the drop, because the ending thread may report at once. Without
        // it the callbacks would be told of a lost connection that was ended on purpose.
        _quietClose = true;
        dropConnection();
        // The ending thread consumes the quiet close; should it have reported before the flag
        // was set, nothing is left to silence.
        socketThread->join();
        _quietClose = false;
    }
    clearQueueMsg();
    // Besides closing the send gate, this reads the configuration from disk again, so entry
    // pointers obtained earlier are no longer valid.
    init();
}

void ProtoLayer::reconnectServer()
{
    reset();
    connectServer();
}

void ProtoLayer::clearQueueMsg()
{
    _pendingRequests.clear();
    clearSendingQueue();
}

void ProtoLayer::clearSendingQueue()
{
    std::lock_guard<std::mutex> lock(_sendingQueueMutex);
    _sendingQueue.clear();
}

// The envelope only points into `deviceId`, so the caller's string must stay alive and unchanged
// until the message has been packed.
ClientBaseMessage ProtoLayer::getSession(std::string& deviceId) const
{
    deviceId = ORVBridge::GetDevieUUID();
    ClientBaseMessage session;
    client_base_message__init(&session);
    session.useruniquestring = deviceId.data();
    session.version = SERVER_VERION__VERSION;
    return session;
}

void ProtoLayer::getConfig()
{
    if (_gameId.empty()) {
        return;
    }
    checkConectionStatus();

    std::string deviceId;
    ClientBaseMessage session = getSession(deviceId);
    std::string deviceInfo = ORVBridge::GetDevieExtraInfo();
    engine::log("device info:%s", deviceInfo.c_str());
    std::string packageName = ORVBridge::getPackageName();
    const engine::View* view = engine::Director::getInstance()->getView();
    const engine::Size frameSize = view != nullptr ? view->getFrameSize() : engine::Size{};

    // The request borrows the local strings and the envelope. That is enough because sendMessage
    // packs the whole message into a frame before it returns, even when the frame is only queued.
    GetConfig request;
    get_config__init(&request);
    request.reply = &session;
    request.deviceinfo = deviceInfo.data();
    request.pname = packageName.data();
    request.gameinternalid = _gameId.data();
    // Tells the server which version is held; 0 when there is no configuration.
    request.localconfigversion = _config != nullptr ? _config->localconfigversion : 0;
    request.languagecode = static_cast<int>(engine::Application::getInstance().getCurrentLanguage());
    request.width = static_cast<int>(frameSize.width);
    request.height = static_cast<int>(frameSize.height);
    // Queued (0) counts as requested too; only a frame that could not be built gives -1. Setting
    // the mark after the call is in time, since the answer is dispatched on this same thread.
    if (sendMessage(&request.base, kMessageTypeGetConfig) >= 0) {
        _configRequested = true;
    }
}

void ProtoLayer::clientLogin()
{
    checkConectionStatus();
    ClientLogin request;
    client_login__init(&request);
    request.version = SERVER_VERION__VERSION;
    request.ostype = 2;
    request.clientneedname = 0;
    sendMessage(&request.base, kMessageTypeClientLogin);
}

// `reply` must be the field inside `request`. It is left pointing at a local envelope, so the
// request must not be used again after this call.
void ProtoLayer::sendWithSession(ProtobufCMessage* request, ClientBaseMessage** reply, int type)
{
    checkConectionStatus();
    std::string deviceId;
    ClientBaseMessage session = getSession(deviceId);
    *reply = &session;
    sendMessage(request, type);
}

void ProtoLayer::getPopupData()
{
    GetPopupData request;
    get_popup_data__init(&request);
    sendWithSession(&request.base, &request.reply, kMessageTypeGetPopupData);
}

void ProtoLayer::getLeaderBoard()
{
    GetLeaderBoard request;
    get_leader_board__init(&request);
    sendWithSession(&request.base, &request.reply, kMessageTypeGetLeaderBoard);
}

void ProtoLayer::sendTrackingData()
{
    SendTrackingData request;
    send_tracking_data__init(&request);
    sendWithSession(&request.base, &request.reply, kMessageTypeSendTrackingData);
}

int ProtoLayer::sendMessage(ProtobufCMessage* message, int type)
{
    unsigned int length = 0;
    unsigned char* frame = buildFrame(message, type, &length);
    if (frame == nullptr) {
        engine::logWarning("ORVGAMES: message of type %d could not be framed; dropped", type);
        return -1;
    }
    int result = 0;
    // A frame also waits when others are already queued, even if the line is free, so that
    // requests leave in the order they were made.
    if (_awaitingResponse || !_pendingRequests.empty() || !SocketThread::getInstance()->isConnected()) {
        Buffer buffer;
        buffer.append(reinterpret_cast<const char*>(frame), length);
        _pendingRequests.push_back(std::move(buffer));
    } else {
        result = sendMessage(reinterpret_cast<const char*>(frame), static_cast<int>(length)) ? 1 : 0;
    }
    std::free(frame);
    return result;
}

bool ProtoLayer::sendMessage(const char* data, int length)
{
    const int sent = SocketThread::getInstance()->send(data, length);
    // Restarts the count of one-second waits that is measured against kResponseTimeoutTicks.
    _idleTicks = 0;
    engine::log("---------------------send real,%d == %d", length, sent);
    if (sent < 0) {
        dropConnection();
        return false;
    }
    // The socket may take only part of a frame. If it takes 60 of 100 bytes, the last 40 go to the
    // sending queue; if it takes 0, the whole frame does. Either way the request counts as sent
    // and its result is awaited.
    if (sent < length) {
        Buffer tail;
        tail.append(data + sent, static_cast<std::size_t>(length - sent));
        addBufferToSendingQueue(std::move(tail));
    }
    _awaitingResponse = true;
    _lastSendTime = std::chrono::steady_clock::now();
    return true;
}

// Sends at most one frame. sendMessage closes the gate again, so the next frame waits for the next
// dispatch.
void ProtoLayer::sendQueueMsg()
{
    if (!SocketThread::getInstance()->isConnected() || _pendingRequests.empty() || _awaitingResponse) {
        return;
    }
    Buffer frame = std::move(_pendingRequests.front());
    _pendingRequests.pop_front();
    sendMessage(frame.peek(), static_cast<int>(frame.readableBytes()));
}

void ProtoLayer::registerMessageCallback(MessageCallback callback, void* owner)
{
    // Removing the owner's old entry first keeps one callback per owner; the new one goes to the
    // end of the calling order.
    unregisterMessageCallback(owner);
    _callbacks.emplace_back(owner, std::move(callback));
}

void ProtoLayer::unregisterMessageCallback(void* owner)
{
    std::erase_if(_callbacks, [owner](const auto& entry) { return entry.first == owner; });
}

void ProtoLayer::post(ProtobufCMessage* message, int type)
{
    auto delivery = std::make_shared<BaseResponseMsg>(message, type);
    // Copied so that the lambda does not need `this`, which may be deleted before the main thread
    // runs it.
    const unsigned generation = _generation;
    _scheduler->performFunctionInMainThread([delivery, generation] {
        // A delivery that outlived its client (destroyInstance) is dropped.
        if (sInstance != nullptr && sInstance->_generation == generation) {
            sInstance->dispatchResponseCallbacks(delivery.get());
        }
    });
}

void ProtoLayer::broadcastConnectionSucceeded()
{
    post(nullptr, BaseResponseMsg::kConnectionEstablished);
}

void ProtoLayer::broadcastConnectionFailed()
{
    post(nullptr, BaseResponseMsg::kConnectionLost);
}

void ProtoLayer::broadcastConnectionDisconnected()
{
    // Reading and clearing in one step makes a quiet close silence a single report; the next
    // disconnect is announced again.
    if (_quietClose.exchange(false)) {
        return;
    }
    post(nullptr, BaseResponseMsg::kConnectionLost);
}

void ProtoLayer::dispatchResponseCallbacks(BaseResponseMsg* delivery)
{
    const int type = delivery->type;
    if (type > 0) {
        const auto waited = std::chrono::steady_clock::now() - _lastSendTime;
        const double seconds =
            static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(waited).count()) / 1e6;
        engine::log("---------------------UI thread get message type:%d takes:%f s \n", type, seconds);
        // Any message with a positive type ends the wait, whichever request it answers.
        _awaitingResponse = false;
    }
    // Connection events leave the mark alone: each connection clears it as it comes up, and a
    // frame sent since then is still waiting for its result.

    ProtobufCMessage* message = delivery->message;
    if (type == kMessageTypeGetConfigResult) {
        auto* result = reinterpret_cast<GetConfigResult*>(message);
        // Only the answer to the request in flight: a server that sends hundreds unasked must
        // not have each one written to disk.
        if (!std::exchange(_configRequested, false)) {
            engine::log("ORVGAMES: a configuration nobody asked for; not adopted");
        } else if (result->reply != nullptr && result->reply->failed == 0 &&
                   result->serverconfigversion > result->localconfigversion && isWithinAdoptionLimits(result)) {
            // release() hands the message to adoptConfig, so the delivery no longer owns it.
            // `message` still points to it, and the callbacks below see the adopted form, with
            // full picture paths and pop-up pictures cut to two bytes.
            adoptConfig(reinterpret_cast<GetConfigResult*>(delivery->release()));
        }
    }

    // A copy: a callback may register or unregister.
    const auto callbacks = _callbacks;
    for (const auto& entry : callbacks) {
        entry.second(message, type);
    }
    engine::log("after users code processed proto");

    // Checked after the callbacks, because a request made in one of them is by now either queued
    // or in flight and keeps the connection open.
    if (_pendingRequests.empty() && !_awaitingResponse && SocketThread::getInstance()->isConnected()) {
        dropConnection();
    }
    sendQueueMsg();
}

// `out` must have room for length + 1 characters. The counter makes the seed differ between calls
// within the same second.
void ProtoLayer::getRandomString(char* out, int length)
{
    static unsigned counter = 0;
    const unsigned seed = counter++ ^ static_cast<unsigned>(std::time(nullptr));
    // The state srand48(seed) would set, kept private so the game's draws stay reproducible.
    unsigned short state[3] = {0x330E, static_cast<unsigned short>(seed), static_cast<unsigned short>(seed >> 16)};
    for (int i = 0; i < length; ++i) {
        const bool upper = (nrand48(state) & 1) != 0;
        const int letter = static_cast<int>(nrand48(state) % 26);
        out[i] = static_cast<char>((upper ? 'A' : 'a') + letter);
    }
    out[length] = '\0';
}

}  // namespace orvgames
