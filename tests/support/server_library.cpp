/*
 * Serves one GET on a throw-away loopback server whose connections run on its listening thread,
 * then stops and joins that thread, at most once per process. The join orders later threads after
 * whatever the library filled while parsing that request.
 */
#include "support/server_library.h"

#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <httplib.h>

namespace talvex::testing {

namespace {

// Runs each connection at once on the listening thread.
class InlineQueue final : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

}  // namespace

void primeServerLibrary() {
  static std::once_flag once;
  std::call_once(once, [] {
    httplib::Server server;
    server.new_task_queue = [] { return new InlineQueue; };
    server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    // No port could be bound, so nothing is primed; call_once still counts this return, so later
    // calls do nothing.
    if (port <= 0) return;
    std::thread listener([&server] { server.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server.is_running() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(false);
    client.Get("/");
    server.stop();
    listener.join();
  });
}

}  // namespace talvex::testing
