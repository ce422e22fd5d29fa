// The members of ProtoLayer that run on the socket thread.
#include <algorithm>
#include <cerrno>

#include "Server/FrameReader.h"
#include "Server/ProtoLayer.h"
#include "Server/SocketThread.h"
#include "engine/base/Log.h"

namespace orvgames {

void ProtoLayer::prepareForConnection()
{
    _awaitingResponse = false;
    clearSendingQueue();
}

void* ProtoLayer::processSocketMessage(void*)
{
    // The mark is left alone: prepareForConnection cleared it before the connection was
    // published, and a request the main thread has sent since is still awaited.
    threadFunc();
    return nullptr;
}

void ProtoLayer::threadFunc()
{
    SocketThread* socketThread = SocketThread::getInstance();
    if (!socketThread->isConnected()) {
        return;
    }
    // Only this thread closes the descriptor, so the copy stays valid until it does.
    ODSocket socket = socketThread->getSocket();
    Buffer buffer;
    const auto deliver = [this](ProtobufCMessage* message, int type) {
        _idleTicks = -1;
        post(message, type);
    };

    for (;;) {
        const int rc = socket.Select();
        if (rc == ODSocket::kSelectTimedOut && _idleTicks >= 0) {
            ++_idleTicks;
        }
        if (_quietClose) {
            return;
        }
        if (rc == ODSocket::kSelectReadable) {
            if (buffer.writableBytes() < kReceiveChunk) {
                buffer.makeSpace(kReceiveChunk);
            }
            const int received = socket.Recv(buffer.beginWrite(), static_cast<int>(kReceiveChunk), 0);
            engine::log("recved size:%d", received);
            if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
                continue;
            }
            if (received <= 0) {
                break;
            }
            buffer.hasWritten(static_cast<std::size_t>(received));
            if (!takeCompleteFrames(buffer, deliver)) {
                break;
            }
            continue;
        }
        if (_idleTicks >= _responseTimeoutTicks) {
            break;
        }
        if (rc == ODSocket::kSelectTimedOut) {
            if (!sendQueuedBuffer()) {
                break;
            }
            continue;
        }
        if (rc == ODSocket::kSelectFailed) {
            break;
        }
    }
    socketThread->closeSocket(__FILE__, __LINE__);
    socketThread->setConnectionStatus(false);
}

bool ProtoLayer::sendQueuedBuffer()
{
    SocketThread* socketThread = SocketThread::getInstance();
    std::list<Buffer> taken;
    {
        std::lock_guard<std::mutex> lock(_sendingQueueMutex);
        if (_sendingQueue.empty() || !socketThread->isConnected()) {
            return true;
        }
        taken.swap(_sendingQueue);
    }
    ODSocket socket = socketThread->getSocket();
    auto unsent = taken.begin();
    for (; unsent != taken.end(); ++unsent) {
        const int sent = socket.Send(unsent->peek(), static_cast<int>(unsent->readableBytes()), 0);
        if (sent < 0) {
            return false;
        }
        if (static_cast<std::size_t>(sent) < unsent->readableBytes()) {
            unsent->retrieve(static_cast<std::size_t>(sent));
            break;
        }
    }
    // The tails left go back in front of anything queued meanwhile, keeping their order.
    std::lock_guard<std::mutex> lock(_sendingQueueMutex);
    _sendingQueue.splice(_sendingQueue.begin(), taken, unsent, taken.end());
    return true;
}

void ProtoLayer::addBufferToSendingQueue(Buffer buffer)
{
    std::lock_guard<std::mutex> lock(_sendingQueueMutex);
    _sendingQueue.push_back(std::move(buffer));
}

}  // namespace orvgames
