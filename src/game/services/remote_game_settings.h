#pragma once
// RemoteGameSettings: the tunable settings document the services layer hands the game. It
// starts from the shipped document (the built-in defaults when that is missing); with a
// settings address it fetches the remote one without blocking the frame, takes it into use on
// arrival and keeps it as settings_cache.json in the data folder. When the fetch fails (or the
// app runs offline) the cached copy of an earlier run is taken instead. A bad answer (transport
// error, HTTP error, not JSON, not a settings document) keeps the current document, with one
// log line.

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "game/services/http_get.h"

namespace game {

class ProjectGameSettings;

class RemoteGameSettings {
 public:
  static constexpr const char* kCacheFileName = "settings_cache.json";

  /// Where the document in use came from.
  enum class Source { Defaults, Shipped, Cache, Remote };

  struct Options {
    std::filesystem::path shippedDocument;  ///< absolute, or under the assets folder
    std::filesystem::path dataDir;          ///< the cache lives here; empty: no cache
    std::string url;                        ///< the remote document; empty: none is fetched
    bool offline = false;                   ///< no fetch; the cache, when there is one
    double timeoutSeconds = 10.0;           ///< the fetch gives up after this long
  };

  explicit RemoteGameSettings(Options options);
  ~RemoteGameSettings();

  /// Moves the fetch on; true when this call took a new document into use.
  bool Poll();

  /// The settings root built from the document in use; never nullptr.
  ProjectGameSettings* settings() const { return settings_.get(); }
  const nlohmann::json& document() const { return document_; }
  Source source() const { return source_; }
  bool fetching() const { return fetch_.active(); }
  std::filesystem::path cacheFile() const;

  /// Why `document` cannot be a settings document, or "" when it can: it must be an object
  /// holding at least one of the root groups, and each root group it holds must be an object.
  static std::string ShapeProblem(const nlohmann::json& document);

 private:
  void LoadShipped();
  /// Takes the cached copy into use; false when there is none or it is unusable (logged).
  bool TakeCache();
  void Use(nlohmann::json document, Source source);
  /// Judges the ended fetch; true when a new document was taken into use.
  bool OnFetchEnded();
  void WriteCache(const std::string& text);

  Options options_;
  nlohmann::json document_;
  std::unique_ptr<ProjectGameSettings> settings_;
  // The root replaced last stays alive until the next replacement: code that kept the pointer
  // across the notification despite the rule reads stale values, never freed memory.
  std::unique_ptr<ProjectGameSettings> retired_;
  Source source_ = Source::Defaults;
  HttpGet fetch_;
};

}  // namespace game
