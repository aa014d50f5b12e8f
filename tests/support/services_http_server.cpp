#include "support/services_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

namespace testing_support {
namespace {

const char* Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

bool SendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ServicesHttpServer::ServicesHttpServer() {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  ::listen(socket_, 8);
  thread_ = std::thread([this] { Serve(); });
}

ServicesHttpServer::~ServicesHttpServer() {
  stop_ = true;
  thread_.join();
  ::close(socket_);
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

void ServicesHttpServer::Serve() {
  while (!stop_) {
    pollfd listening{socket_, POLLIN, 0};
    if (::poll(&listening, 1, 20) <= 0) continue;  // wakes up now and then to notice stop_
    const int client = ::accept(socket_, nullptr, nullptr);
    if (client < 0) continue;
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 1000) <= 0) break;
      const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    std::string answer;
    {
      std::lock_guard lock(mutex_);
      lastRequestLine_ = request.substr(0, request.find("\r\n"));
      answer = fmt::format(
          "HTTP/1.1 {} {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
          status_, Reason(status_), body_.size(), body_);
    }
    SendAll(client, answer);
    ::shutdown(client, SHUT_WR);
    ::close(client);
    ++requests_;
  }
}

}  // namespace testing_support
