/*
 * Runs one GET at a time by handing a curl easy handle to a multi handle and advancing it in small
 * steps. Start resets the result and sets up the transfer, Poll drives it and fills in the
 * outcome, and Write collects the body in between. The easy handle lives for one transfer and
 * marks it as running; the multi handle is kept for the next Start.
 */
#include "game/services/http_get.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace game {
namespace {

// curl's global setup must happen once before other curl calls, however many HttpGet objects are
// made.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Seconds to whole milliseconds, rounded up; `fallback` for a value that is not a positive number.
long ToMilliseconds(double seconds, long fallback) {
  // Rounding up turns 0.0004 s into 1 ms; a 0 would mean no time limit to curl.
  return std::isfinite(seconds) && seconds > 0 ? static_cast<long>(std::ceil(seconds * 1000.0)) : fallback;
}

}  // namespace

HttpGet::HttpGet() {
  GlobalInit();
}

HttpGet::~HttpGet() {
  Cancel();
  // Cancel has already detached the easy handle, which must happen before the multi handle is
  // cleaned up.
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::size_t HttpGet::Write(char* data, std::size_t size, std::size_t count, void* self) {
  auto& get = *static_cast<HttpGet*>(self);
  const std::size_t bytes = size * count;
  // Tested before appending, so the body never exceeds the limit even when the server announced no
  // size.
  if (get.result_.body.size() + bytes > get.maxBytes_) {
    get.tooLarge_ = true;
    return 0;  // anything else than `bytes` makes curl end the transfer with an error
  }
  get.result_.body.append(data, bytes);
  return bytes;
}

bool HttpGet::Start(const std::string& url, double timeoutSeconds, std::size_t maxBytes,
                    double connectTimeoutSeconds) {
  Cancel();
  result_ = Result{};
  tooLarge_ = false;
  maxBytes_ = maxBytes;
  errorBuffer_[0] = '\0';
  if (!multi_) multi_ = curl_multi_init();
  CURL* easy = curl_easy_init();
  if (!multi_ || !easy) {
    if (easy) curl_easy_cleanup(easy);
    result_.error = "the HTTP client could not be set up";
    return false;
  }
  const long timeoutMs = ToMilliseconds(timeoutSeconds, 10000L);
  // A connect timeout of 0 takes the whole timeout, and a longer one is cut to it.
  const long connectTimeoutMs = std::min(ToMilliseconds(connectTimeoutSeconds, timeoutMs), timeoutMs);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  // The address comes from the command line or a config file: no file://, no other schemes.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
  // An answer that announces its size is refused before any of it arrives.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpGet::Write);
  // curl keeps this pointer and the error buffer's until the transfer ends, so the object must
  // stay in place.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer_);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    result_.error = "the HTTP request could not be started";
    return false;
  }
  easy_ = easy;
  return true;
}

bool HttpGet::Poll() {
  // With nothing running the answer is true, so a polling loop also ends after a failed Start.
  if (!easy_) return true;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) continue;
    // Copied out first, because the message is no longer valid once the handle is removed.
    const CURLcode code = message->data.result;
    auto* easy = static_cast<CURL*>(easy_);
    if (code == CURLE_OK) {
      // An HTTP status such as 404 also counts as success here; callers check `status` themselves.
      result_.transportOk = true;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result_.status);
    } else {
      // A part of an answer is thrown away, so a failed transfer leaves an empty body.
      result_.body.clear();
      result_.error = tooLarge_ || code == CURLE_FILESIZE_EXCEEDED
                          ? "the answer is larger than " + std::to_string(maxBytes_) + " bytes"
                      : errorBuffer_[0] != '\0' ? std::string(errorBuffer_)
                                                : std::string(curl_easy_strerror(code));
    }
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    easy_ = nullptr;
    return true;
  }
  return false;
}

void HttpGet::Cancel() {
  if (!easy_) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
  curl_easy_cleanup(static_cast<CURL*>(easy_));
  easy_ = nullptr;
}

}  // namespace game
