#pragma once
// CalvoroOnlineService: a small client of the developer's own web API, apart from the
// publisher services layer. It fetches a record of app settings and asks the API to confirm a
// code the user typed; both answers are JSON objects read into JSON_AppSettings. Requests are
// plain GETs with the parameters in the query string, run by timed routines that poll the
// transfer once per frame, so no frame waits on the network and every callback runs on the
// game loop's thread.
//
// The base address is `apiUrl`: its https default, or the scene's value, or the preference
// "calvoro.api.url" when that holds an http(s) address. Logs never carry a query (a typed code
// travels in it).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game::Calvoro {

/// The app settings record; a key missing from the answer leaves its field 0.
struct JSON_AppSettings {
  std::int32_t id = 0;
  std::int32_t adFrequency = 0;
  std::int32_t rewardTime = 0;
  std::int32_t rewardMultiplier = 0;
  std::int32_t normalMultiplier = 0;
  bool operator==(const JSON_AppSettings&) const = default;
};

/// Receives a parsed answer.
using AppSettingsCallback = std::function<void(const JSON_AppSettings& settings)>;
/// Receives the raw answer text and the transport error text ("" when the request succeeded).
using WebRequestCallback = std::function<void(const std::string& data, const std::string& error)>;
/// Query parameters in the order they are sent.
using QueryArgs = std::vector<std::pair<std::string, std::string>>;

class CalvoroOnlineService final : public engine::Behaviour {
 public:
  static inline CalvoroOnlineService* instance = nullptr;
  static constexpr const char* kDefaultApiUrl = "https://api.calvoro.com/hoovra.io/api/";
  /// Preference that, holding an http:// or https:// address, replaces `apiUrl`.
  static constexpr const char* kApiUrlKey = "calvoro.api.url";

  std::string apiUrl = kDefaultApiUrl;  ///< scene: prefix of every request
  std::string gameRequestCode;          ///< scene: carried; nothing reads it

  // Limits of one request and of the settings retries.
  double connectTimeoutSeconds = 5.0;      ///< no connection after this long: the request fails
  double requestTimeoutSeconds = 10.0;     ///< the whole request gives up after this long
  std::size_t maxAnswerBytes = 64 * 1024;  ///< a larger answer is refused
  int maxSettingsRetries = 5;              ///< failed settings requests repeated at most this often
  double firstRetrySeconds = 1.0;          ///< real seconds before the first repeat; doubles each time
  double maxRetrySeconds = 30.0;           ///< the longest wait between repeats

  /// Asks for the app settings ("action" = "get_settings"); a failed request is repeated. The
  /// callback gets the record only when the answer was a JSON object.
  void RequestAppSettings(AppSettingsCallback callback);
  /// Asks the API to confirm `code` ("action" = "check_code", then "code"). The callback gets the
  /// record only when the answer was a JSON object, whatever the transport said.
  void ConfirmCheatCode(const std::string& code, AppSettingsCallback callback);
  /// The timed routine of one GET of `url` with the query of `args`; calls `callback` once at
  /// its end.
  engine::Routine WebRequest(std::string url, QueryArgs args, WebRequestCallback callback);

  /// The MD5 digest (RFC 1321) of the text's bytes as 32 lower-case hexadecimal digits.
  static std::string md5(std::string_view strToEncrypt);
  /// "?k1=v1&k2=v2" with every key and value percent-encoded; "" for no parameters.
  static std::string BuildQuery(const QueryArgs& args);
  /// Percent-encodes everything but the unreserved characters (letters, digits, "-._~").
  static std::string PercentEncode(std::string_view text);
  /// Reads an answer; nullopt (with one log line naming `what`) when it is not a JSON object.
  static std::optional<JSON_AppSettings> ParseAppSettings(std::string_view text, std::string_view what);

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine AppSettingsRoutine(AppSettingsCallback callback);
  engine::Routine CheatCodeRoutine(std::string code, AppSettingsCallback callback);
};

}  // namespace game::Calvoro
