#pragma once
// HttpGet: one HTTP GET on libcurl's multi interface, advanced a little at each Poll from the
// frame loop, so a slow or dead server never holds up a frame.

#include <cstddef>
#include <string>

namespace game {

class HttpGet {
 public:
  struct Result {
    bool transportOk = false;  ///< the server answered (any status)
    long status = 0;           ///< the HTTP status, when it answered
    std::string body;
    std::string error;  ///< what went wrong, when the transport failed
  };

  HttpGet();
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  /// Starts a GET of an http:// or https:// `url` that gives up after `timeoutSeconds` in all
  /// (and after `connectTimeoutSeconds` without a connection; 0: the whole timeout) and refuses
  /// answers larger than `maxBytes`. False (with result().error set) when it could not start; an
  /// earlier transfer is dropped.
  bool Start(const std::string& url, double timeoutSeconds, std::size_t maxBytes = 1 << 20,
             double connectTimeoutSeconds = 0.0);
  /// Moves the transfer on without waiting; true once it has ended (result() holds the answer).
  bool Poll();
  /// Drops a running transfer.
  void Cancel();

  bool active() const { return easy_ != nullptr; }
  const Result& result() const { return result_; }

 private:
  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self);

  void* multi_ = nullptr;  // CURLM*, kept opaque so callers need no curl header
  void* easy_ = nullptr;   // CURL*
  std::size_t maxBytes_ = 0;
  bool tooLarge_ = false;
  char errorBuffer_[256] = {};
  Result result_;
};

}  // namespace game
