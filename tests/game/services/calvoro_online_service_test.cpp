// The developer's web API client against a real HTTP server on loopback: the exact query
// strings, the settings retries and their log lines, a server that never answers, an answer
// far over the cap, and the reading of answers.

#include "game/services/calvoro_online_service.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace game::Calvoro {
namespace {

constexpr const char* kApiPath = "/hoovra.io/api/";
constexpr const char* kFullAnswer =
    R"({"id": 7, "adFrequency": 3, "rewardTime": 45, "rewardMultiplier": 2, "normalMultiplier": -1})";
const JSON_AppSettings kFullRecord{7, 3, 45, 2, -1};

// A loopback server whose answer a test scripts per request; it notes every request target.
class ApiServer {
 public:
  using Handler = std::function<void(int request, httplib::Response&)>;

  explicit ApiServer(Handler handler) : handler_(std::move(handler)) {
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      int index = 0;
      {
        std::lock_guard lock(mutex_);
        targets_.push_back(request.target);
        index = static_cast<int>(targets_.size()) - 1;
      }
      handler_(index, response);
      ++answered_;
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ApiServer() {
    server_.stop();
    thread_.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + kApiPath; }
  std::vector<std::string> targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  int requests() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(targets_.size());
  }

 private:
  Handler handler_;
  httplib::Server server_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::vector<std::string> targets_;
  std::atomic<int> answered_{0};
  std::thread thread_;
};

// A port that takes connections and never answers: the kernel completes the handshake for
// the backlog, and nobody reads.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd_, 8);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~SilentServer() { ::close(fd_); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + kApiPath; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class CalvoroTest : public testing_support::TestWorld {
 protected:
  CalvoroOnlineService& MakeService(const std::string& url) {
    auto& service = world.CreateObject("Calvoro").AddComponent<CalvoroOnlineService>();
    service.apiUrl = url;
    service.requestTimeoutSeconds = 2.0;
    service.connectTimeoutSeconds = 1.0;
    return service;
  }

  // Frames of the virtual clock until `done` holds; the wall-clock bound only keeps a broken
  // client from hanging the run. `onFrame` sees every frame.
  bool RunUntil(const std::function<bool()>& done, const std::function<void()>& onFrame = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step(1, 1.0 / 240.0);
      if (onFrame) onFrame();
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
  }
  // Frames until no request is in flight any more.
  bool RunUntilIdle() {
    return RunUntil([this] { return world.routines().Count() == 0; });
  }

  // Log lines that read exactly `text`.
  std::size_t Lines(const std::string& text) const {
    const std::vector<std::string> texts = log.Texts();
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), text));
  }

  std::vector<JSON_AppSettings> received;
  AppSettingsCallback Collect() {
    return [this](const JSON_AppSettings& settings) { received.push_back(settings); };
  }
};

TEST_F(CalvoroTest, TheRequestsSendTheExactQueriesAndTheAnswerArrivesOnAFrame) {
  ApiServer server(
      [](int, httplib::Response& response) { response.set_content(kFullAnswer, "application/json"); });
  // The base address from the preference, as a deployment would set it.
  prefs.SetString(CalvoroOnlineService::kApiUrlKey, server.Url());
  auto& service = world.CreateObject("Calvoro").AddComponent<CalvoroOnlineService>();
  EXPECT_EQ(service.apiUrl, server.Url());

  service.RequestAppSettings(Collect());
  EXPECT_TRUE(received.empty());  // never inside the call
  ASSERT_TRUE(RunUntilIdle());
  service.ConfirmCheatCode("a b&c=d/é+~x", Collect());
  ASSERT_TRUE(RunUntilIdle());
  service.ConfirmCheatCode("", nullptr);  // no callback: the request still goes out
  ASSERT_TRUE(RunUntilIdle());

  EXPECT_EQ(server.targets(), (std::vector<std::string>{
                                  "/hoovra.io/api/?action=get_settings",
                                  "/hoovra.io/api/?action=check_code&code=a%20b%26c%3Dd%2F%C3%A9%2B~x",
                                  "/hoovra.io/api/?action=check_code&code=",
                              }));
  EXPECT_EQ(received, (std::vector<JSON_AppSettings>{kFullRecord, kFullRecord}));
  EXPECT_EQ(CalvoroOnlineService::BuildQuery({}), "");
  EXPECT_EQ(log.Count(engine::log::Level::Warn), 0u);
}

TEST_F(CalvoroTest, TheBaseAddressDefaultsToHttpsAndABadPreferenceKeepsIt) {
  EXPECT_TRUE(std::string(CalvoroOnlineService::kDefaultApiUrl).starts_with("https://"));
  EXPECT_TRUE(std::string(CalvoroOnlineService::kDefaultApiUrl).ends_with("/hoovra.io/api/"));
  prefs.SetString(CalvoroOnlineService::kApiUrlKey, "file:///etc/passwd");
  auto& service = world.CreateObject("Calvoro").AddComponent<CalvoroOnlineService>();
  EXPECT_EQ(service.apiUrl, CalvoroOnlineService::kDefaultApiUrl);
  EXPECT_TRUE(log.Contains(
      "The preference \"calvoro.api.url\" is not an http(s) address; the web API stays at its default"));
}

TEST_F(CalvoroTest, AFailedSettingsRequestIsRepeatedAtGrowingCappedIntervalsThenGivenUp) {
  // Three failures, then an answer: three retries, each logged, and the record at the end.
  ApiServer flaky([](int request, httplib::Response& response) {
    response.status = request < 3 ? 503 : 200;
    response.set_content(request < 3 ? kFullAnswer : R"({"id": 9})", "application/json");
  });
  auto& service = MakeService(flaky.Url());
  service.firstRetrySeconds = 0.5;
  service.maxRetrySeconds = 1.0;
  std::vector<double> arrivals;  // real (virtual) time at which each request was seen
  service.RequestAppSettings(Collect());
  ASSERT_TRUE(RunUntil([&] { return !received.empty(); },
                       [&] {
                         while (static_cast<int>(arrivals.size()) < flaky.requests())
                           arrivals.push_back(world.time().realtimeSinceStartup());
                       }));
  EXPECT_EQ(received, (std::vector<JSON_AppSettings>{{9, 0, 0, 0, 0}}));
  EXPECT_EQ(flaky.requests(), 4);
  EXPECT_EQ(Lines("App settings failure - retrying"), 3u);
  ASSERT_EQ(arrivals.size(), 4u);
  const double waits[] = {0.5, 1.0, 1.0};  // doubling, capped at 1 s
  for (int i = 0; i < 3; ++i) {
    const double gap = arrivals[i + 1] - arrivals[i];
    EXPECT_GE(gap, waits[i]) << "retry " << i + 1;
    EXPECT_LT(gap, waits[i] + 0.75) << "retry " << i + 1;
  }

  // A server that never recovers: the repeats stop at the bound, with no record.
  received.clear();
  log.Clear();
  ApiServer broken([](int, httplib::Response& response) { response.status = 500; });
  service.apiUrl = broken.Url();
  service.maxSettingsRetries = 2;
  service.firstRetrySeconds = 0.1;
  service.RequestAppSettings(Collect());
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(broken.requests(), 3);
  EXPECT_EQ(Lines("App settings failure - retrying"), 2u);
  EXPECT_TRUE(log.Contains("App settings failure - giving up after 2 retries (HTTP 500)"));
  EXPECT_TRUE(received.empty());
}

TEST_F(CalvoroTest, AServerThatNeverAnswersTimesOutWithoutHoldingUpAFrame) {
  SilentServer silent;
  auto& service = MakeService(silent.Url());
  service.requestTimeoutSeconds = 0.4;
  service.maxSettingsRetries = 0;
  const auto started = std::chrono::steady_clock::now();
  service.ConfirmCheatCode("s3cret-code", Collect());
  service.RequestAppSettings(Collect());
  Step();
  EXPECT_EQ(world.routines().Count(), 2u);  // the frame came back while both still wait
  ASSERT_TRUE(RunUntilIdle());
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_GE(waited, 0.4 - 0.005);  // curl's timers count whole milliseconds, so it may end a hair early
  EXPECT_LT(waited, 5.0);
  EXPECT_TRUE(received.empty());
  EXPECT_TRUE(log.Contains("Code confirmation answer is not a JSON object; no record"));
  EXPECT_TRUE(log.ContainsSubstring("App settings failure - giving up after 0 retries (Operation timed out"));
  EXPECT_FALSE(log.ContainsSubstring("s3cret"));  // the code travels in the query, never in the log
}

TEST_F(CalvoroTest, AnAnswerOverTheCapIsRefusedWhetherItsSizeIsAnnouncedOrNot) {
  // A valid object: were the cap not kept, its record would arrive.
  const std::string huge = R"({"id": 7, "pad": ")" + std::string(10 * 1024 * 1024, 'x') + R"("})";
  for (const bool chunked : {false, true}) {
    SCOPED_TRACE(chunked ? "chunked" : "with Content-Length");
    log.Clear();
    ApiServer server([&](int, httplib::Response& response) {
      if (!chunked) {
        response.set_content(huge, "application/json");
        return;
      }
      response.set_chunked_content_provider(
          "application/json", [&](std::size_t offset, httplib::DataSink& sink) {
            const std::size_t piece = std::min<std::size_t>(256 * 1024, huge.size() - offset);
            sink.write(huge.data() + offset, piece);
            if (offset + piece == huge.size()) sink.done();
            return true;
          });
    });
    auto& service = MakeService(server.Url());
    service.maxSettingsRetries = 0;
    service.ConfirmCheatCode("1234", Collect());
    service.RequestAppSettings(Collect());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Contains("Code confirmation answer is not a JSON object; no record"));
    EXPECT_TRUE(log.Contains(
        "App settings failure - giving up after 0 retries (the answer is larger than 65536 bytes)"));
    world.DestroyImmediate(&service.sceneObject());
  }
}

TEST_F(CalvoroTest, AnswersAreReadByKeyAndOnlyAnObjectGivesARecord) {
  struct Case {
    const char* answer;
    std::optional<JSON_AppSettings> record;
    const char* line;  // the one log line, or nullptr
  };
  const Case cases[] = {
      {"{}", JSON_AppSettings{}, nullptr},
      {kFullAnswer, kFullRecord, nullptr},
      {R"({"rewardTime": 30, "other": [1]})", JSON_AppSettings{0, 0, 30, 0, 0}, nullptr},
      {R"({"id": "5", "rewardTime": 30})", JSON_AppSettings{0, 0, 30, 0, 0},
       "Test answer: \"id\" is not a 32-bit whole number; it counts as 0"},
      {R"({"adFrequency": 3000000000})", JSON_AppSettings{},
       "Test answer: \"adFrequency\" is not a 32-bit whole number; it counts as 0"},
      {R"({"id": -2147483648, "normalMultiplier": 2147483647})",
       JSON_AppSettings{INT32_MIN, 0, 0, 0, INT32_MAX}, nullptr},
      {"", std::nullopt, "Test answer is not a JSON object; no record"},
      {"{\"id\": ", std::nullopt, "Test answer is not a JSON object; no record"},
      {"[1, 2]", std::nullopt, "Test answer is not a JSON object; no record"},
      {"\"text\"", std::nullopt, "Test answer is not a JSON object; no record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    log.Clear();
    EXPECT_EQ(CalvoroOnlineService::ParseAppSettings(c.answer, "Test"), c.record);
    EXPECT_EQ(log.Texts().size(), c.line ? 1u : 0u);
    if (c.line) {
      EXPECT_TRUE(log.Contains(c.line));
    }
  }
}

TEST(CalvoroDigestTest, Md5GivesThe32LowerCaseDigitsOfTheUtf8Bytes) {
  EXPECT_EQ(CalvoroOnlineService::md5(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(CalvoroOnlineService::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(CalvoroOnlineService::md5("é"), "66ddcd97cfdeabb2f6fb8a999b4bc76f");
}

}  // namespace
}  // namespace game::Calvoro
