#pragma once
// ServicesHttpServer: an HTTP server on 127.0.0.1 for the services tests (cpp-httplib on its
// own thread). It answers every GET with the status and body the test set last.

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class ServicesHttpServer {
 public:
  /// Listens on a free loopback port at once; connections made before the thread runs queue up.
  ServicesHttpServer();
  ~ServicesHttpServer();
  ServicesHttpServer(const ServicesHttpServer&) = delete;
  ServicesHttpServer& operator=(const ServicesHttpServer&) = delete;

  void Answer(int status, std::string body);
  /// "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;
  /// Requests answered so far.
  int requests() const { return requests_; }
  /// The request line of the last request ("GET /settings HTTP/1.1").
  std::string lastRequestLine() const;

 private:
  httplib::Server server_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  mutable std::mutex mutex_;
  int status_ = 200;
  std::string body_;
  std::string lastRequestLine_;
  std::thread thread_;
};

}  // namespace testing_support
