#pragma once
// The HTTP server under the devserver: cpp-httplib's request handling, with the connections held
// to limits (ConnectionLimits) so slow or idle clients cannot shut others out.
//
// - A request's line, headers and body must all arrive within `requestDeadlineMs` of its first
//   byte; a request that does not is cut off and its connection closed (one header line every
//   few seconds no longer holds a worker for ever). Its line and headers together may take
//   `maxHeadBytes`; past that the request is cut off too.
// - A connection that sends nothing, or is idle between requests, is closed after `idleMs`; one
//   connection serves at most `maxRequestsPerConnection` requests.
// - Each connection has a worker of its own: the pool grows on demand up to `maxWorkers`, so a few
//   dozen slow clients leave the rest served at once. Past that, connections wait for a free
//   worker, which the deadlines above return soon.

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "devserver/DevServer.h"

namespace devserver {

class LoopbackHttpServer : public httplib::Server {
 public:
  explicit LoopbackHttpServer(ConnectionLimits limits);

  // After binding: lets the system hold a burst of new connections for the accept loop.
  bool WidenAcceptQueue();

  // On the worker serving a request (in its handlers): 408 when reading it ran out of time, 431
  // when its line and headers passed their cap, else 0.
  static int CutOffStatus();
  // Closes the connection once the current reply is sent (what follows a broken request cannot be
  // trusted to start a new one).
  static void CloseAfterReply();
  // Closes the connection now, without a reply: what the handler writes afterwards is dropped
  // (a fault: the client meets an empty reply).
  static void DropConnection();

 private:
  // Serves one accepted connection under the limits (replaces the library's own loop).
  bool process_and_close_socket(socket_t sock) override;

  ConnectionLimits _limits;
};

// A task queue that starts a worker for each task no idle worker can take, up to a cap; tasks past
// the cap wait. Shutdown runs the tasks already queued, then joins the workers.
class GrowingTaskQueue : public httplib::TaskQueue {
 public:
  explicit GrowingTaskQueue(size_t maxWorkers);
  ~GrowingTaskQueue() override;

  void enqueue(std::function<void()> task) override;
  void shutdown() override;

 private:
  void Work();

  const size_t _maxWorkers;
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _tasks;
  std::vector<std::thread> _workers;
  size_t _idle = 0;
  bool _stopping = false;
};

}  // namespace devserver
