/*
 * Fetches settings records from the web API in coroutines, so the game keeps running while an
 * answer is pending. Both public requests go through WebRequest, which builds the query, waits for
 * the transfer and reports a body and an error text, and then through ParseAppSettings. The
 * caller's callback runs only when a record was parsed; on failure it is not called at all. Only
 * the settings request is retried.
 */
#include "game/services/calvoro_online_service.h"

#include <openssl/evp.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "game/services/http_get.h"

namespace game::Calvoro {
namespace {

bool IsHttpAddress(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

// Reads one field; a value that is not a 32-bit whole number leaves it 0, with a log line.
void ReadField(const nlohmann::json& object, const char* key, std::int32_t& field, std::string_view what) {
  const auto it = object.find(key);
  if (it == object.end()) return;
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  // Unsigned values are tested first because is_number_integer() is also true for them, and a very
  // large one would wrap when read as signed. For example, 3000000000 exceeds 2147483647 and ends
  // at the warning, as does 7.0, which is parsed as a real number.
  if (it->is_number_unsigned()) {
    if (const auto value = it->get<std::uint64_t>(); value <= static_cast<std::uint64_t>(kHigh)) {
      field = static_cast<std::int32_t>(value);
      return;
    }
  } else if (it->is_number_integer()) {
    if (const auto value = it->get<std::int64_t>(); value >= kLow && value <= kHigh) {
      field = static_cast<std::int32_t>(value);
      return;
    }
  }
  engine::log::Warn("{} answer: \"{}\" is not a 32-bit whole number; it counts as 0", what, key);
}

}  // namespace

void CalvoroOnlineService::Reflect(engine::FieldVisitor& v) {
  v.Field("apiUrl", apiUrl);
  v.Field("gameRequestCode", gameRequestCode);
}

void CalvoroOnlineService::Awake() {
  instance = this;
  const std::string stored = engine::PlayerPrefs(world()).GetString(kApiUrlKey, "");
  // No stored address leaves the value that apiUrl already has.
  if (stored.empty()) return;
  if (IsHttpAddress(stored)) {
    apiUrl = stored;
  } else {
    engine::log::Warn("The preference \"{}\" is not an http(s) address; the web API stays at its default",
                      kApiUrlKey);
  }
}

void CalvoroOnlineService::OnDestroy() {
  // A newer service may have taken over `instance`; then it must not be cleared.
  if (instance == this) instance = nullptr;
}

void CalvoroOnlineService::RequestAppSettings(AppSettingsCallback callback) {
  StartCoroutine(AppSettingsRoutine(std::move(callback)));
}

void CalvoroOnlineService::ConfirmCheatCode(const std::string& code, AppSettingsCallback callback) {
  StartCoroutine(CheatCodeRoutine(code, std::move(callback)));
}

engine::Routine CalvoroOnlineService::AppSettingsRoutine(AppSettingsCallback callback) {
  const QueryArgs args = {{"action", "get_settings"}};
  double wait = firstRetrySeconds;
  // The first attempt is not a retry: a limit of 3 allows four requests. The wait doubles up to
  // the cap, so a first wait of 2 s and a cap of 10 s give 2, 4, 8, 10.
  for (int retries = 0;; ++retries) {
    std::string data, error;
    // The lambda writes to locals by reference. They live in this coroutine's frame, which stays
    // suspended until the request has finished.
    engine::Routine request =
        WebRequest(apiUrl, args, [&data, &error](const std::string& d, const std::string& e) {
          data = d;
          error = e;
        });
    co_await std::move(request);
    // An answer that arrives but does not parse also ends the routine, since retries are for
    // failed requests only.
    if (error.empty()) {
      if (auto settings = ParseAppSettings(data, "App settings")) {
        if (callback) callback(*settings);
      }
      co_return;
    }
    if (retries >= maxSettingsRetries) {
      engine::log::Warn("App settings failure - giving up after {} retries ({})", retries, error);
      co_return;
    }
    engine::log::Warn("App settings failure - retrying");
    co_await engine::WaitRealSeconds{wait};
    wait = std::min(wait * 2.0, maxRetrySeconds);
  }
}

// The code is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine CalvoroOnlineService::CheatCodeRoutine(std::string code, AppSettingsCallback callback) {
  const QueryArgs args = {{"action", "check_code"}, {"code", code}};
  std::string data;
  engine::Routine request =
      WebRequest(apiUrl, args, [&data](const std::string& d, const std::string& /*error*/) { data = d; });
  co_await std::move(request);
  // There is one attempt only. An empty body is not a JSON object, so it gives a log line and no
  // callback.
  if (auto settings = ParseAppSettings(data, "Code confirmation")) {
    if (callback) callback(*settings);
  }
}

engine::Routine CalvoroOnlineService::WebRequest(std::string url, QueryArgs args,
                                                 WebRequestCallback callback) {
  HttpGet get;
  if (get.Start(url + BuildQuery(args), requestTimeoutSeconds, maxAnswerBytes, connectTimeoutSeconds)) {
    // The transfer is a local of the coroutine frame, so its address stays valid while the routine
    // is suspended. If Start fails, there is nothing to poll and the result is read at once.
    HttpGet* transfer = &get;
    co_await engine::WaitUntil{[transfer] { return transfer->Poll(); }};
  }
  const HttpGet::Result& result = get.result();
  std::string error = result.error;
  // The first cause found wins: the transfer's own message, then a missing answer, then a status
  // of 400 or more, such as "HTTP 404". The body is passed on in each case.
  if (error.empty() && !result.transportOk) error = "no answer";
  if (error.empty() && result.status >= 400) error = "HTTP " + std::to_string(result.status);
  if (callback) callback(result.body, error);
}

std::string CalvoroOnlineService::PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Without the cast, a byte above 0x7F could be negative where char is signed, and the table
    // index below would go out of range. Encoding works byte by byte: a space becomes %20 and a
    // UTF-8 "é" becomes %C3%A9.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                            byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
  return out;
}

std::string CalvoroOnlineService::BuildQuery(const QueryArgs& args) {
  if (args.empty()) return {};
  std::string query = "?";
  // Keys and values are both encoded, so an "&" or "=" inside them cannot split the query. The
  // pairs action=check_code and code="a b" give "?action=check_code&code=a%20b".
  for (const auto& [key, value] : args) query += PercentEncode(key) + "=" + PercentEncode(value) + "&";
  query.pop_back();  // the last "&"
  return query;
}

std::optional<JSON_AppSettings> CalvoroOnlineService::ParseAppSettings(std::string_view text,
                                                                       std::string_view what) {
  // With exceptions off, malformed text yields a discarded value, which the next check turns into
  // no record.
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (answer.is_discarded() || !answer.is_object()) {
    engine::log::Warn("{} answer is not a JSON object; no record", what);
    return std::nullopt;
  }
  // Each field is read on its own, so a missing or bad one does not cost the others.
  JSON_AppSettings settings;
  ReadField(answer, "id", settings.id, what);
  ReadField(answer, "adFrequency", settings.adFrequency, what);
  ReadField(answer, "rewardTime", settings.rewardTime, what);
  ReadField(answer, "rewardMultiplier", settings.rewardMultiplier, what);
  ReadField(answer, "normalMultiplier", settings.normalMultiplier, what);
  return settings;
}

std::string CalvoroOnlineService::md5(std::string_view strToEncrypt) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest, &length, EVP_md5(), nullptr) != 1) {
    engine::log::Error("MD5 is not available from OpenSSL; the digest is empty");
    return {};
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    // Writing both halves of each byte keeps leading zeros: 0x0f becomes "0f". The 16 bytes of an
    // MD5 digest thus give 32 characters.
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 0x0F];
  }
  return out;
}

}  // namespace game::Calvoro
