#include "support/services_http_server.h"

#include <chrono>

namespace testing_support {

ServicesHttpServer::ServicesHttpServer() {
  server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(mutex_);
    lastRequestLine_ = request.method + " " + request.target + " " + request.version;
    response.status = status_;
    response.set_content(body_, "application/json");
    ++requests_;
  });
  // One request per connection: a client that keeps its connection open must not hold up stop().
  server_.set_keep_alive_max_count(1);
  // Binding also listens, so a client that connects before the thread accepts just waits.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // stop() only reaches a server whose accept loop runs: wait for it (bounded) so that a test
  // that ends at once cannot leave the loop running forever.
  for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

ServicesHttpServer::~ServicesHttpServer() {
  server_.stop();
  thread_.join();
}

void ServicesHttpServer::Answer(int status, std::string body) {
  std::lock_guard lock(mutex_);
  status_ = status;
  body_ = std::move(body);
}

std::string ServicesHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::string ServicesHttpServer::lastRequestLine() const {
  std::lock_guard lock(mutex_);
  return lastRequestLine_;
}

}  // namespace testing_support
