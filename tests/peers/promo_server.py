"""A promotion server for the tests, written against the official protobuf runtime.

It speaks the frame format on its own (header word with length and type, body, Adler-32
trailer), listens on a free loopback port, prints "PORT <n>" once it is ready, serves the
connections of one scenario and exits by itself: after the scenario's connections, or when its
lifetime runs out. Every line it prints afterwards is a report the test may check:

    REQUEST conn=<n> type=<t>     a frame arrived and decoded
    FAIL <text>                   something the client sent was not as expected
    CLOSED conn=<n> by=client     the client ended the connection
    DONE failures=<n>

Run with Debian's /usr/bin/python3 (it sees python3-protobuf) and --proto-dir pointing at the
folder that holds proto/promotion_pb2.py.
"""

import argparse
import socket
import struct
import sys
import time
import zlib

MAX_FRAME = 0x3FFFFE

TYPE_GET_POPUP_DATA = 5
TYPE_GET_POPUP_DATA_RESULT = 6
TYPE_SYS_MESSAGE = 7
TYPE_GET_CONFIG = 9
TYPE_GET_CONFIG_RESULT = 10
TYPE_SEND_TRACKING_DATA = 11


def png(width, height, pixel):
    """A truecolour PNG whose pixel (x, y) is pixel(x, y) -> (r, g, b)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


# Background and shape colours of the real pictures, one pair per entry.
COLOURS = [((200, 40, 40), (255, 230, 80)), ((40, 120, 220), (255, 255, 255)), ((40, 170, 70), (20, 20, 20))]


def shape_picture(index, width, height):
    """A coloured rectangle with a disc, a diamond or a cross in the middle, by index."""
    back, front = COLOURS[index % len(COLOURS)]
    cx, cy, r = width / 2, height / 2, min(width, height) * 0.35

    def pixel(x, y):
        dx, dy = abs(x + 0.5 - cx), abs(y + 0.5 - cy)
        kind = index % 3
        inside = (dx * dx + dy * dy <= r * r if kind == 0 else
                  dx + dy <= r if kind == 1 else
                  (dx <= r * 0.3 and dy <= r) or (dy <= r * 0.3 and dx <= r))
        return front if inside else back
    return png(width, height, pixel)


def huge_png(width, height):
    """A small, well-formed PNG whose header promises width x height pixels; one row is there."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    row = zlib.compress(b"\0" * (1 + width * 4))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", row) + chunk(b"IEND", b"")


def build_frame(type_, body):
    length = len(body) + 8
    head = struct.pack("<I", (type_ << 22) | (length & 0x3FFFFF)) + body
    return head + struct.pack("<I", zlib.adler32(head, 1) & 0xFFFFFFFF)


class Peer:
    def __init__(self, args, pb):
        self.args = args
        self.pb = pb
        self.failures = 0
        self.deadline = time.monotonic() + args.lifetime
        # Drawn before the port is announced: drawing them while the client waits for its answer
        # could outlast its patience on a loaded machine.
        self.popup_pictures = [shape_picture(i, 240, 160) for i in range(3)] if args.pictures == "real" else []
        self.icon_pictures = [shape_picture(i, 80, 80) for i in range(3)] if args.pictures == "real" else []

    def report(self, line):
        print(line, flush=True)

    def fail(self, text):
        self.failures += 1
        self.report("FAIL " + text)

    def expect(self, what, got, wanted):
        if got != wanted:
            self.fail("%s: got %r, expected %r" % (what, got, wanted))

    def remaining(self):
        return max(0.05, self.deadline - time.monotonic())

    # -- receiving -----------------------------------------------------------------------

    def read_frame(self, conn, buffer):
        """One checked frame as (type, body), or None when the client closed."""
        while True:
            if len(buffer) >= 8:
                (header,) = struct.unpack_from("<I", buffer)
                length = header & 0x3FFFFF
                if length < 8 or length > MAX_FRAME:
                    self.fail("frame length %d out of range" % length)
                    return None
                if len(buffer) >= length:
                    frame = bytes(buffer[:length])
                    del buffer[:length]
                    (trailer,) = struct.unpack_from("<I", frame, length - 4)
                    if trailer != zlib.adler32(frame[:-4], 1) & 0xFFFFFFFF:
                        self.fail("checksum mismatch")
                    return header >> 22, frame[4:-4]
            conn.settimeout(self.remaining())
            try:
                chunk = conn.recv(1 << 20)
            except (socket.timeout, ConnectionError):
                return None
            if not chunk:
                return None
            buffer.extend(chunk)

    def decode(self, type_, body):
        classes = {
            TYPE_GET_CONFIG: self.pb.GetConfig,
            TYPE_GET_POPUP_DATA: self.pb.GetPopupData,
            TYPE_SEND_TRACKING_DATA: self.pb.SendTrackingData,
        }
        if type_ not in classes:
            self.fail("unexpected request type %d" % type_)
            return None
        message = classes[type_]()
        try:
            message.ParseFromString(body)
        except Exception as error:  # the runtime's DecodeError, among others
            self.fail("type %d does not decode: %s" % (type_, error))
            return None
        return message

    # -- checks of what the client sends -------------------------------------------------

    def check_envelope(self, reply):
        self.expect("reply.userUniqueString", reply.userUniqueString, self.args.device_id)
        self.expect("reply.version", reply.version, self.pb.VERSION)

    def check_get_config(self, request):
        a = self.args
        self.check_envelope(request.reply)
        self.expect("deviceInfo", request.deviceInfo, a.device_info)
        self.expect("pname", request.pname, a.package)
        self.expect("gameInternalId", request.gameInternalId, a.game_id)
        self.expect("has extInfo", request.HasField("extInfo"), False)
        self.expect("osType", request.osType, 0)
        self.expect("gameVersion", request.gameVersion, 0)
        self.expect("languageCode", request.languageCode, a.language)
        self.expect("width", request.width, a.width)
        self.expect("height", request.height, a.height)
        self.expect("trackingData", len(request.trackingData), 0)
        if a.local_version is not None:
            self.expect("localConfigVersion", request.localConfigVersion, a.local_version)

    # -- answers -------------------------------------------------------------------------

    def server_reply(self, message, failed=0):
        message.reply.failed = failed
        message.reply.version = self.pb.VERSION
        message.reply.userId = 77
        message.reply.isTimeout = 0

    def config_result(self, request):
        a = self.args
        result = self.pb.GetConfigResult()
        self.server_reply(result, a.failed)
        result.serverConfigVersion = a.server_version
        result.localConfigVersion = a.server_version if a.equal_version else request.localConfigVersion
        result.popupFlag = 3
        result.popupInterval = 45
        result.popupPercent = 35
        result.bannerFlag = 0
        result.showMoreUrl = a.show_more_url
        result.showMoreFlag = 1
        result.Police.type = 1
        result.Police.ad_flag = 2
        result.Police.last_version = 3
        result.Police.status = 4
        result.Police.popupFlag = 5
        result.Police.popupArgu = 6
        server = result.servers.add()
        server.type = 1
        server.url = "promo.example"
        server.port = 8080
        server.argu = 0
        real = a.pictures == "real"
        if a.popups == "many":
            # Bare entries up to nearly the largest frame: a file for each would be 150,000 files.
            for index in range(150000):
                item = result.popup.add()
                item.picData = b"p"
                item.fileName = "_%d" % index
                item.platformUniqueId = "p"
                item.gameInternalId = "g"
                item.type = 0
            return result
        for index, (file_name, size, click_url) in enumerate(self.popups()):
            item = result.popup.add()
            if a.popups == "huge-picture" and index == 0:
                item.picData = huge_png(16384, 16384)
            elif real:
                item.picData = self.popup_pictures[index % len(self.popup_pictures)]
            else:
                item.picData = bytes((index * 31 + i) % 256 for i in range(size))
            item.fileName = file_name
            if click_url is not None:
                item.clickUrl = click_url
            item.gameInternalId = "game%d" % index
            item.platformUniqueId = "com.fernquill.promo%d" % index
            item.promotionTitle = "Title %d" % index
            item.promotionText = "Text %d" % index
            item.type = index
        if not real:
            icon = result.iconItems.add()
            icon.picData = b"\x89PNG-icon"
            icon.fileName = "icon.png"
            icon.gameInternalId = "icon"
            icon.platformUniqueId = "com.fernquill.icon"
            icon.type = 9
            return result
        for index in range(3):
            icon = result.iconItems.add()
            icon.picData = self.icon_pictures[index]
            icon.fileName = "icon%d.png" % index
            icon.gameInternalId = "icon%d" % index
            icon.platformUniqueId = "com.fernquill.icon%d" % index
            icon.type = 9
        return result

    def popups(self):
        """(fileName, picture size, clickUrl) for each popup entry of the answer."""
        if self.args.popups == "unsafe":
            return [("_ok.png", 64, "http://a"), ("/../../escape.png", 64, None), ("/x.png", 64, None)]

        return [("_a.png", 3000, "https://fernquill.example/a"), ("_b.jpg", 5, ""), ("_c.png", 1, None)]

    def answer(self, conn, conn_index, type_, request):
        scenario = self.args.scenario
        if self.args.answer_delay > 0:
            time.sleep(self.args.answer_delay)
        if type_ == TYPE_GET_CONFIG:
            self.check_get_config(request)
            body = self.config_result(request).SerializeToString()
            frame = build_frame(TYPE_GET_CONFIG_RESULT, body)
            if scenario == "garbage":
                conn.sendall(frame[:-4] + bytes(b ^ 0xFF for b in frame[-4:]))
            elif scenario == "flood":
                # A header that is never acceptable, then more bytes than any frame may hold.
                conn.sendall(struct.pack("<I", (TYPE_GET_CONFIG_RESULT << 22) | 4) + b"\0" * (MAX_FRAME + 300000))
            elif scenario == "close-early":
                conn.sendall(frame[: len(frame) // 2])
                return False
            elif scenario == "silent":
                pass
            elif scenario == "split":
                for start in range(0, len(frame), 7):
                    conn.sendall(frame[start:start + 7])
                    time.sleep(0.002)
            elif scenario == "unasked":
                # The answer, then answers nobody asked for, each with a newer version.
                conn.sendall(frame)
                for extra in range(1, self.args.unasked + 1):
                    more = self.config_result(request)
                    more.serverConfigVersion = self.args.server_version + extra
                    conn.sendall(build_frame(TYPE_GET_CONFIG_RESULT, more.SerializeToString()))
            elif scenario == "two-frames":
                notice = self.pb.SysMessage()
                notice.type = 1
                notice.index = 2
                notice.extString.append("hello")
                conn.sendall(build_frame(TYPE_SYS_MESSAGE, notice.SerializeToString()) + frame)
            else:
                conn.sendall(frame)
        elif type_ == TYPE_GET_POPUP_DATA:
            self.check_envelope(request.reply)
            result = self.pb.GetPopupDataResult()
            self.server_reply(result)
            result.gameid = "popup-data"
            conn.sendall(build_frame(TYPE_GET_POPUP_DATA_RESULT, result.SerializeToString()))
        elif type_ == TYPE_SEND_TRACKING_DATA:
            self.check_envelope(request.reply)
            notice = self.pb.SysMessage()
            notice.type = 11
            notice.index = len(request.trackingData)
            conn.sendall(build_frame(TYPE_SYS_MESSAGE, notice.SerializeToString()))
        return True

    # -- serving -------------------------------------------------------------------------

    def serve(self, conn, conn_index):
        buffer = bytearray()
        if self.args.read_delay > 0:
            time.sleep(self.args.read_delay)
        while True:
            frame = self.read_frame(conn, buffer)
            if frame is None:
                if not self.args.quiet:
                    self.report("CLOSED conn=%d by=client" % conn_index)
                return
            type_, body = frame
            request = self.decode(type_, body)
            if request is None:
                return
            if not self.args.quiet:
                self.report("REQUEST conn=%d type=%d" % (conn_index, type_))
            try:
                if not self.answer(conn, conn_index, type_, request):
                    self.report("CLOSED conn=%d by=server" % conn_index)
                    return
            except (BrokenPipeError, ConnectionError):
                self.report("CLOSED conn=%d by=client" % conn_index)
                return

    def run(self):
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        if self.args.small_receive_buffer:
            # Accepted sockets inherit it: a large frame then cannot go out in one send.
            listener.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        listener.bind(("127.0.0.1", 0))
        listener.listen(4)
        self.report("PORT %d" % listener.getsockname()[1])
        served = 0
        while served < self.args.connections and time.monotonic() < self.deadline:
            listener.settimeout(self.remaining())
            try:
                conn, _ = listener.accept()
            except socket.timeout:
                break
            served += 1
            with conn:
                conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
                self.serve(conn, served)
        listener.close()
        self.report("DONE failures=%d" % self.failures)
        return 1 if self.failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--proto-dir", required=True)
    parser.add_argument("--scenario", default="config",
                        choices=["config", "garbage", "flood", "close-early", "silent", "split", "two-frames",
                                 "unasked"])
    parser.add_argument("--unasked", type=int, default=50, help="extra answers of the unasked scenario")
    parser.add_argument("--connections", type=int, default=1)
    parser.add_argument("--lifetime", type=float, default=60.0)
    parser.add_argument("--read-delay", type=float, default=0.0)
    parser.add_argument("--small-receive-buffer", action="store_true")
    parser.add_argument("--answer-delay", type=float, default=0.0)
    parser.add_argument("--quiet", action="store_true", help="no REQUEST lines (for long runs)")
    parser.add_argument("--device-id", default="")
    parser.add_argument("--device-info", default="")
    parser.add_argument("--package", default="")
    parser.add_argument("--game-id", default="")
    parser.add_argument("--language", type=int, default=0)
    parser.add_argument("--width", type=int, default=0)
    parser.add_argument("--height", type=int, default=0)
    parser.add_argument("--local-version", type=int, default=None)
    parser.add_argument("--server-version", type=int, default=5)
    parser.add_argument("--equal-version", action="store_true")
    parser.add_argument("--failed", type=int, default=0)
    parser.add_argument("--show-more-url", default="https://fernquill.example/more")
    parser.add_argument("--popups", default="normal", choices=["normal", "unsafe", "many", "huge-picture"])
    parser.add_argument("--pictures", default="fake", choices=["fake", "real"],
                        help="real: small PNG pictures for the popup entries and three icon items")
    args = parser.parse_args()

    sys.path.insert(0, args.proto_dir)
    from proto import promotion_pb2

    return Peer(args, promotion_pb2).run()


if __name__ == "__main__":
    sys.exit(main())
