#include "devserver/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace devserver {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How often a wait looks whether the server is stopping.
constexpr std::chrono::milliseconds STOP_CHECK_INTERVAL{100};
constexpr size_t READ_BUFFER_BYTES = 4096;
// Connections the system holds for the accept loop. The library listens with room for 5 only: a
// burst of connections past that has its handshakes dropped and retried a second or more later.
constexpr int ACCEPT_QUEUE = 256;

void AddressOf(socket_t sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  int rc = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                : getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
  ip.clear();
  port = 0;
  if (rc != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    const auto& in = reinterpret_cast<const sockaddr_in&>(address);
    inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
    port = ntohs(in.sin_port);
  } else if (address.ss_family == AF_INET6) {
    const auto& in6 = reinterpret_cast<const sockaddr_in6&>(address);
    inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
    port = ntohs(in6.sin6_port);
  }
  ip = text;
}

// One connection's socket as the library's stream, every wait bounded: reads by the deadline of the
// request being read, writes by the write timeout, and both by the server stopping.
class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(socket_t sock, const std::atomic<socket_t>& listener, const ConnectionLimits& limits)
      : _sock(sock), _listener(listener), _limits(limits) {}

  // Waits up to the idle time for the first byte of the next request; false when none came (or
  // the server is stopping). An end of the connection counts as a byte: the read then reports it.
  bool WaitForRequest() {
    if (_bufferStart < _bufferEnd) return true;
    return Wait(POLLIN, SteadyClock::now() + std::chrono::milliseconds(_limits.idleMs));
  }
  void StartRequest() {
    _readDeadline = SteadyClock::now() + std::chrono::milliseconds(_limits.requestDeadlineMs);
    _headBytes = 0;
    _headEnd = 0;
    _inHead = true;
    cutOffStatus = 0;
    closeAfterReply = false;
  }
  // 408 when the current request ran past its deadline, 431 when its head grew past its cap.
  int cutOffStatus = 0;
  bool closeAfterReply = false;
  bool dropped = false;

  // Ends the connection at once: both directions are shut, later writes fail.
  void Drop() {
    dropped = true;
    closeAfterReply = true;
    ::shutdown(_sock, SHUT_RDWR);
  }

  bool is_readable() const override { return _bufferStart < _bufferEnd || Wait(POLLIN, _readDeadline); }
  bool is_writable() const override {
    return Wait(POLLOUT, SteadyClock::now() + std::chrono::milliseconds(_limits.writeTimeoutMs));
  }

  ssize_t read(char* ptr, size_t size) override {
    ssize_t n = ReadSome(ptr, size);
    if (n > 0 && _inHead && !CountHead(ptr, static_cast<size_t>(n))) {
      cutOffStatus = 431;
      return -1;
    }
    return n;
  }

  // Writes are gathered and go out together once the reply is complete (Flush), so a reply's
  // head and body leave in one send instead of two small segments.
  ssize_t write(const char* ptr, size_t size) override {
    if (dropped) return -1;
    _out.append(ptr, size);
    return static_cast<ssize_t>(size);
  }

  // Sends what the reply wrote; false when the peer went away or stopped reading.
  bool Flush() {
    size_t sent = 0;
    bool ok = true;
    while (sent < _out.size()) {
      if (dropped || !is_writable()) {
        ok = false;
        break;
      }
      ssize_t n = send(_sock, _out.data() + sent, _out.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = false;
        break;
      }
      sent += static_cast<size_t>(n);
    }
    _out.clear();
    return ok;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(_sock, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(_sock, false, ip, port); }
  socket_t socket() const override { return _sock; }

 private:
  ssize_t ReadSome(char* ptr, size_t size) {
    if (_bufferStart < _bufferEnd) {
      size_t n = std::min(size, _bufferEnd - _bufferStart);
      std::memcpy(ptr, _buffer + _bufferStart, n);
      _bufferStart += n;
      return static_cast<ssize_t>(n);
    }
    // Anything written before a read (a "100 Continue") must reach the client that waits on it.
    if (!_out.empty() && !Flush()) return -1;
    if (!Wait(POLLIN, _readDeadline)) {
      if (SteadyClock::now() >= _readDeadline) cutOffStatus = 408;
      return -1;
    }
    if (size >= READ_BUFFER_BYTES) return Receive(ptr, size);
    ssize_t n = Receive(_buffer, READ_BUFFER_BYTES);
    if (n <= 0) return n;
    _bufferStart = 0;
    _bufferEnd = static_cast<size_t>(n);
    return ReadSome(ptr, size);
  }

  // Counts bytes of the request line and headers, which end at the first empty line; false when
  // they pass the cap (the library would keep every header line in memory).
  bool CountHead(const char* data, size_t size) {
    for (size_t i = 0; i < size && _inHead; ++i) {
      _headEnd = (_headEnd << 8) | static_cast<unsigned char>(data[i]);
      if ((_headEnd & 0xFFFFFFFFu) == 0x0D0A0D0Au || (_headEnd & 0xFFFFu) == 0x0A0Au) _inHead = false;
      if (++_headBytes > _limits.maxHeadBytes) return false;
    }
    return true;
  }

  ssize_t Receive(char* ptr, size_t size) {
    for (;;) {
      ssize_t n = recv(_sock, ptr, size, 0);
      if (n >= 0 || errno != EINTR) return n;
    }
  }

  // Waits until the socket is ready for `events` (an error or hang-up counts as ready); false at
  // `deadline` or when the server stops.
  bool Wait(short events, SteadyClock::time_point deadline) const {
    for (;;) {
      if (_listener.load() == INVALID_SOCKET) return false;
      const SteadyClock::time_point now = SteadyClock::now();
      if (now >= deadline) return false;
      auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
      pollfd p{_sock, events, 0};
      int ready = poll(&p, 1, static_cast<int>(std::min(left, STOP_CHECK_INTERVAL).count()));
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
    }
  }

  socket_t _sock;
  const std::atomic<socket_t>& _listener;
  const ConnectionLimits& _limits;
  SteadyClock::time_point _readDeadline = SteadyClock::now();
  size_t _headBytes = 0;
  uint32_t _headEnd = 0;  // the last four bytes of the head
  bool _inHead = true;
  char _buffer[READ_BUFFER_BYTES];
  std::string _out;  // the reply being written, sent by Flush
  size_t _bufferStart = 0;
  size_t _bufferEnd = 0;
};

thread_local ConnectionStream* t_serving = nullptr;

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(ConnectionLimits limits) : _limits(limits) {
  // Only the "Keep-Alive" reply header reads these; the connection loop below keeps the limits.
  set_keep_alive_timeout(static_cast<time_t>(std::max<int64_t>((_limits.idleMs + 999) / 1000, 1)));
  set_keep_alive_max_count(std::max<size_t>(_limits.maxRequestsPerConnection, 1));
  new_task_queue = [max = std::max<size_t>(_limits.maxWorkers, 1)] { return new GrowingTaskQueue(max); };
}

bool LoopbackHttpServer::WidenAcceptQueue() {
  return svr_sock_ != INVALID_SOCKET && ::listen(svr_sock_, ACCEPT_QUEUE) == 0;
}

int LoopbackHttpServer::CutOffStatus() { return t_serving ? t_serving->cutOffStatus : 0; }

void LoopbackHttpServer::CloseAfterReply() {
  if (t_serving) t_serving->closeAfterReply = true;
}

void LoopbackHttpServer::DropConnection() {
  if (t_serving) t_serving->Drop();
}

bool LoopbackHttpServer::process_and_close_socket(socket_t sock) {
  // Replies are small and a client waits on each one: no waiting to fill a segment.
  int noDelay = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  ConnectionStream stream(sock, svr_sock_, _limits);
  t_serving = &stream;
  bool ok = true;
  const size_t maxRequests = std::max<size_t>(_limits.maxRequestsPerConnection, 1);
  for (size_t served = 0; served < maxRequests; ++served) {
    if (!stream.WaitForRequest()) break;
    stream.StartRequest();
    const bool lastRequest = served + 1 == maxRequests;
    bool clientClosed = false;
    ok = process_request(stream, lastRequest, clientClosed, nullptr);
    if (!stream.Flush()) ok = false;
    if (!ok || clientClosed || lastRequest || stream.cutOffStatus != 0 || stream.closeAfterReply) break;
  }
  t_serving = nullptr;
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

GrowingTaskQueue::GrowingTaskQueue(size_t maxWorkers) : _maxWorkers(maxWorkers) {}

GrowingTaskQueue::~GrowingTaskQueue() { shutdown(); }

void GrowingTaskQueue::enqueue(std::function<void()> task) {
  std::lock_guard lock(_mutex);
  _tasks.push_back(std::move(task));
  if (_tasks.size() > _idle && _workers.size() < _maxWorkers) {
    _workers.emplace_back([this] { Work(); });
  } else {
    _wake.notify_one();
  }
}

void GrowingTaskQueue::shutdown() {
  std::vector<std::thread> workers;
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
    workers.swap(_workers);
  }
  _wake.notify_all();
  for (std::thread& worker : workers) worker.join();
}

void GrowingTaskQueue::Work() {
  std::unique_lock lock(_mutex);
  for (;;) {
    ++_idle;
    _wake.wait(lock, [this] { return !_tasks.empty() || _stopping; });
    --_idle;
    if (_tasks.empty()) return;  // stopping, and nothing left to run
    std::function<void()> task = std::move(_tasks.front());
    _tasks.pop_front();
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("[DevServer] 연결 처리 오류: ") + e.what());
    } catch (...) {
      engine::Log::Error("[DevServer] 연결 처리 오류");
    }
    lock.lock();
  }
}

}  // namespace devserver
