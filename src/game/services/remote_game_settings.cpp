/*
 * Keeps one settings document in use together with the settings object built from it, and chooses
 * among built-in defaults, shipped file, cache and remote answer. Construction loads the shipped
 * document first, so settings exist before any fetch ends; Poll then moves the fetch on and
 * OnFetchEnded judges its result. Candidates read from disk or network pass ShapeProblem before
 * Use swaps them in, and a remote document that is accepted is also written to the cache.
 */
#include "game/services/remote_game_settings.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/assets/asset_paths.h"
#include "engine/core/log.h"
#include "game/settings/project_game_settings.h"

namespace game {
namespace {

// Built once from the default settings; its keys are the group names ShapeProblem looks for, and
// it doubles as the fallback document.
const nlohmann::json& RootGroups() {
  static const nlohmann::json groups = ProjectGameSettings::Defaults()->ToJson();
  return groups;
}

}  // namespace

std::string RemoteGameSettings::ShapeProblem(const nlohmann::json& document) {
  if (!document.is_object()) return "it is not a JSON object";
  bool anyGroup = false;
  // Only known groups are looked up, so extra keys are ignored and missing groups are allowed. A
  // document with one valid group passes, while an empty object ends with anyGroup false and is
  // refused.
  for (const auto& [key, defaults] : RootGroups().items()) {
    auto it = document.find(key);
    if (it == document.end()) continue;
    if (defaults.is_object() && !it->is_object()) return "\"" + key + "\" is not an object";
    anyGroup = true;
  }
  if (!anyGroup) return "it holds none of the settings groups";
  return {};
}

RemoteGameSettings::RemoteGameSettings(Options options) : options_(std::move(options)) {
  LoadShipped();
  if (options_.url.empty()) return;
  if (options_.offline) {
    if (TakeCache()) {
      engine::log::Info("Offline: the cached settings document is in use");
    }
    return;
  }
  // A fetch that cannot start is judged at once as an ended one, so the cache may already be in
  // use when the constructor returns.
  if (!fetch_.Start(options_.url, options_.timeoutSeconds)) OnFetchEnded();
}

RemoteGameSettings::~RemoteGameSettings() = default;

std::filesystem::path RemoteGameSettings::cacheFile() const {
  return options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / kCacheFileName;
}

void RemoteGameSettings::LoadShipped() {
  std::filesystem::path path = options_.shippedDocument;
  if (path.empty()) path = ProjectGameSettings::kShippedDocument;
  if (!path.is_absolute()) path = engine::AssetRoot() / path;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    engine::log::Warn("Settings document {} is missing; the built-in defaults are in use",
                      engine::DisplayPath(path));
    Use(RootGroups(), Source::Defaults);
    return;
  }
  auto document = engine::ReadJsonAsset(path);  // logs a broken file itself
  std::string problem = document ? ShapeProblem(*document) : std::string("it cannot be read");
  if (!problem.empty()) {
    if (document) {
      engine::log::Warn("Settings document {} is not usable ({}); the built-in defaults are in use",
                        engine::DisplayPath(path), problem);
    }
    Use(RootGroups(), Source::Defaults);
    return;
  }
  Use(std::move(*document), Source::Shipped);
}

void RemoteGameSettings::Use(nlohmann::json document, Source source) {
  // The outgoing root moves to retired_, which destroys the one retired before it: after A, B and
  // C, C is current, B is retired and A is gone.
  retired_ = std::move(settings_);
  // Must run before the next line, which moves the content out of document.
  settings_ = ProjectGameSettings::FromJson(document);
  document_ = std::move(document);
  source_ = source;
}

bool RemoteGameSettings::TakeCache() {
  const std::filesystem::path file = cacheFile();
  if (file.empty()) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;  // no earlier run fetched one
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad text gives a discarded value, which has to be tested before
  // ShapeProblem sees it.
  auto document = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  std::string problem = document.is_discarded() ? std::string("it is not JSON") : ShapeProblem(document);
  if (!problem.empty()) {
    engine::log::Warn("The settings cache {} is not usable ({}); it is ignored", file.string(), problem);
    return false;
  }
  Use(std::move(document), Source::Cache);
  return true;
}

bool RemoteGameSettings::Poll() {
  if (!fetch_.active() || !fetch_.Poll()) return false;
  return OnFetchEnded();
}

bool RemoteGameSettings::OnFetchEnded() {
  const HttpGet::Result& result = fetch_.result();
  std::string failure;
  nlohmann::json document;
  if (!result.transportOk) {
    failure = result.error.empty() ? std::string("no answer") : result.error;
  } else if (result.status != 200) {
    failure = "HTTP " + std::to_string(result.status);
  } else {
    document = nlohmann::json::parse(result.body, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
      failure = "the answer is not JSON";
    } else if (std::string problem = ShapeProblem(document); !problem.empty()) {
      failure = "the answer is not a settings document: " + problem;
    }
  }
  if (failure.empty()) {
    Use(std::move(document), Source::Remote);
    // The body is cached as received, and only after it passed every check, so a bad answer cannot
    // overwrite a usable cache.
    WriteCache(result.body);
    engine::log::Info("Remote settings document taken into use");
    return true;
  }
  // Only a document older than the cache (the shipped one, or the defaults) gives way to it.
  if ((source_ == Source::Shipped || source_ == Source::Defaults) && TakeCache()) {
    engine::log::Warn("Remote settings fetch failed ({}); the cached document is in use", failure);
    return true;
  }
  engine::log::Warn("Remote settings fetch failed ({}); the current document stays in use", failure);
  return false;
}

void RemoteGameSettings::WriteCache(const std::string& text) {
  const std::filesystem::path file = cacheFile();
  if (file.empty()) return;
  // Written beside and renamed over, so a crash mid-write never leaves half a cache behind.
  std::error_code error;
  std::filesystem::create_directories(file.parent_path(), error);
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    // The block closes the file before the rename, which some platforms refuse for an open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // Pushes buffered bytes out so the check below also sees a late write error, such as a full
    // disk.
    out.flush();
    if (!out) {
      engine::log::Warn("The settings cache {} cannot be written; the next start fetches again",
                        file.string());
      std::filesystem::remove(temp, error);
      return;
    }
  }
  std::filesystem::rename(temp, file, error);
  if (error) {
    engine::log::Warn("The settings cache {} cannot be written ({}); the next start fetches again",
                      file.string(), error.message());
    std::filesystem::remove(temp, error);
  }
}

}  // namespace game
