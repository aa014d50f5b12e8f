#pragma once
// The player's preferences and progress: a typed key-value store kept in one SQLite file.
// Every set is committed before it returns, so a crash or a killed process loses nothing
// that was already set; reads come from a copy held in memory and never touch the disk.
// A file that is not a valid store is moved aside as "<name>.corrupt-<unix time>" and a
// fresh one takes its place; a file out of reach leaves the session with a store in memory.
// A store is used from one thread, and one store owns its file: two stores on the same
// file would each keep a stale copy of the other's writes.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The type a key was last stored with; None for a key that is not there.
enum class PrefType { None, Int, Float, String };

/// A typed persistent key-value store that writes every change through to disk at once.
class Preferences {
 public:
  /// Opens or creates the store in this file and its folder; a bad or missing file is logged, never fatal.
  static std::unique_ptr<Preferences> OpenFile(const std::filesystem::path& file);
  /// A store that lives only as long as the object, for tests and as a last resort.
  static std::unique_ptr<Preferences> OpenInMemory();

  ~Preferences();
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;

  /// The int stored under key, or defaultValue if the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  /// The float stored under key, or defaultValue if the key is missing or holds another type.
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  /// The text stored under key, or defaultValue if the key is missing or holds another type.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

  /// Stores an int under key, replacing any earlier value of any type.
  void SetInt(std::string_view key, int value);
  /// Stores a finite float under key; NaN and infinities are refused with a warning.
  void SetFloat(std::string_view key, float value);
  /// Stores text (any bytes, including NUL) under key, replacing any earlier value.
  void SetString(std::string_view key, std::string_view value);

  /// True if the key holds a value of any type.
  bool HasKey(std::string_view key) const;
  /// Removes the key; a key that is not there is no error.
  void DeleteKey(std::string_view key);
  /// Removes every key.
  void DeleteAll();
  /// Every key, sorted by byte value.
  std::vector<std::string> Keys() const;
  /// The type the key holds, or None.
  PrefType TypeOf(std::string_view key) const;

  /// Folds the write-ahead log into the main file; writes are already durable without it.
  void Save();

  /// The file written to; empty for a store kept in memory.
  const std::filesystem::path& file() const { return file_; }
  /// False when nothing reaches the disk: an in-memory store, or a file that could not be opened.
  bool persistent() const { return db_ != nullptr; }

 private:
  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
  using Value = std::variant<int, float, std::string>;
  using Rows = std::map<std::string, Value, std::less<>>;  // less<> finds string_view keys without a copy
  struct OpenFailure;

  Preferences() = default;
  bool Attach(const std::filesystem::path& file, OpenFailure& failure);
  static int LoadRows(sqlite3* db, const std::filesystem::path& file, Rows& rows, std::string& reason);
  void Store(std::string_view key, Value value);
  const Value* Find(std::string_view key) const;

  std::filesystem::path file_;
  // Declared before the statements so that they are finalized before the connection closes.
  DbHandle db_;
  Statement upsert_;
  Statement deleteOne_;
  Statement deleteAll_;
  Rows cache_;  // every readable row of the file, so that reads never touch the disk
};

}  // namespace engine
