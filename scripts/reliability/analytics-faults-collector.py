"""A local analytics collector that misbehaves on cue, for scripts/reliability/analytics-faults.

Modes (Collector.set_mode, from any thread):
  ok       200, the batch's events recorded
  down     no listening socket at all: connections are refused
  500      500 Internal Server Error
  429      429 Too Many Requests with Retry-After (seconds, retry_after)
  stall    nothing for `stall_seconds`, then 200 (the events recorded when it answers)
  endless  200 without a length and a body that never ends (the events recorded: the headers deliver them)

It keeps what arrived in memory only (never on disk: the bodies carry the API key): every event by its
insert id, how often each id came, whether one id ever came with other contents, and the keys used.
"""

import http.server
import json
import socket
import threading
import time


class Collector:
    def __init__(self, port=0, retry_after=1, stall_seconds=10.0):
        self.retry_after = retry_after
        self.stall_seconds = stall_seconds
        self.lock = threading.Lock()
        self.mode = "ok"
        self.events = {}  # insert id -> the event's JSON text
        self.arrivals = {}  # insert id -> count
        self.conflicts = []  # insert ids that came twice with other contents
        self.keys = set()
        self.requests = {}  # mode -> count
        self.port = port
        self._server = None
        self._thread = None
        self._open()

    # The socket is made once, with a free port, and the same port is taken again after a stretch down.
    def _open(self):
        collector = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"

            def log_message(self, *args):
                pass

            def do_POST(self):
                collector._answer(self)

        class Server(http.server.ThreadingHTTPServer):
            allow_reuse_address = True
            daemon_threads = True

        self._server = Server(("127.0.0.1", self.port), Handler)
        self.port = self._server.server_address[1]
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._thread.start()

    def _close(self):
        self._server.shutdown()
        self._server.server_close()
        self._server = None

    @property
    def endpoint(self):
        return "http://127.0.0.1:%d/batch" % self.port

    def set_mode(self, mode):
        with self.lock:
            was = self.mode
            self.mode = mode
        if mode == "down" and was != "down":
            self._close()
        elif mode != "down" and was == "down":
            self._open()

    def close(self):
        if self._server is not None:
            self._close()

    def _record(self, body):
        batch = json.loads(body)
        with self.lock:
            self.keys.add(batch.get("api_key"))
            for event in batch.get("events", []):
                insert_id = event.get("insert_id")
                text = json.dumps(event, sort_keys=True)
                if insert_id in self.events and self.events[insert_id] != text:
                    self.conflicts.append(insert_id)
                self.events.setdefault(insert_id, text)
                self.arrivals[insert_id] = self.arrivals.get(insert_id, 0) + 1

    def _answer(self, handler):
        length = int(handler.headers.get("Content-Length", "0"))
        body = handler.rfile.read(length)
        with self.lock:
            mode = self.mode
            self.requests[mode] = self.requests.get(mode, 0) + 1
        try:
            if mode == "500":
                self._send(handler, 500, b'{"error":"internal"}')
            elif mode == "429":
                self._send(handler, 429, b'{"error":"slow down"}', {"Retry-After": str(self.retry_after)})
            elif mode == "stall":
                time.sleep(self.stall_seconds)
                self._record(body)
                self._send(handler, 200, b'{"code":200}')
            elif mode == "endless":
                self._record(body)
                handler.send_response(200)
                handler.send_header("Content-Type", "application/json")
                handler.end_headers()
                handler.close_connection = True
                chunk = b"x" * 65536
                deadline = time.monotonic() + 60  # the client hangs up long before
                while time.monotonic() < deadline:
                    handler.wfile.write(chunk)
                    handler.wfile.flush()
            else:
                self._record(body)
                self._send(handler, 200, b'{"code":200}')
        except (BrokenPipeError, ConnectionResetError, socket.timeout):
            pass  # the client gave up or moved on: what it should do

    @staticmethod
    def _send(handler, status, body, headers=None):
        handler.send_response(status)
        handler.send_header("Content-Type", "application/json")
        handler.send_header("Content-Length", str(len(body)))
        for name, value in (headers or {}).items():
            handler.send_header(name, value)
        handler.end_headers()
        handler.wfile.write(body)
