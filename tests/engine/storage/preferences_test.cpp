/*
 * Exercises a typed key-value store kept in a SQLite file, from plain round trips to damaged files
 * and killed processes. The fixture holds one open store; its tests write through it, then use
 * Reopen to close it and load the file again, so later checks see what reached the disk. A
 * captured log serves as the second output to check, since the setters used here report refusals
 * and failed writes there. ExecSql and QuerySql go around the store with their own connection to
 * plant bad content or inspect the result. The crash tests fork a writer that reports finished
 * writes over a pipe.
 */
#include "engine/storage/preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fs = std::filesystem;
using engine::Preferences;
using engine::PrefType;
using engine::log::Level;

namespace {

// A fresh folder per test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the trailing X characters in place, so the pattern has to be a writable
    // string. If it fails, path_ stays empty, which the fixture's SetUp asserts against.
    std::string pattern = (fs::temp_directory_path() / "vacuvia-prefs-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  // A copy would delete the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Reads raw bytes without skipping whitespace. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Raw SQLite access, to build damaged files and to check what reached the disk.
void ExecSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The text is copied before sqlite3_free releases it, and the result is asserted only after the
  // close, so a failing statement does not leave the connection open.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Returns the first column of the first row as text. Failures also come back as text in angle
// brackets, so a comparison with the expected value fails and shows the reason.
std::string QuerySql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  std::string result = "<no row>";
  // Without SQLITE_OPEN_CREATE a missing file is an error here instead of a new empty database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      // The column text belongs to the statement, so it must be copied before sqlite3_finalize.
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else {
      result = std::string("<error: ") + sqlite3_errmsg(db) + ">";
    }
    // Finalize comes before close, because sqlite3_close refuses a connection that still has
    // statements. A null statement is accepted.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

// Comparing floats with == treats 0.0f and -0.0f as equal; their bits, 0x00000000 and 0x80000000,
// differ.
std::uint32_t Bits(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

std::size_t Problems(const engine::log::Capture& capture) {
  return capture.Count(Level::Warn) + capture.Count(Level::Error);
}

// A store in a folder that does not exist yet, so every test also proves the folder is made.
class PreferencesFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::SetConsoleEnabled(false);
    ASSERT_FALSE(dir.path().empty());
    file = dir.path() / "save" / "prefs.db";
    prefs = Preferences::OpenFile(file);
    ASSERT_TRUE(prefs->persistent());
  }

  // The reset must come first. Assignment alone would run OpenFile while the old store still had
  // the file open, and destroy the old one only afterwards.
  void Reopen() {
    prefs.reset();
    prefs = Preferences::OpenFile(file);
    ASSERT_TRUE(prefs->persistent());
  }

  // Members are destroyed in reverse order, so prefs closes its file before dir removes the
  // folder. Keep dir declared first.
  TempDir dir;
  fs::path file;
  std::unique_ptr<Preferences> prefs;
};

// ---- Typed values -------------------------------------------------------------------------

constexpr int kIntDefault = -7;
// None of the three defaults is a value stored by a TypedCase, so a getter that falls back cannot
// pass for one that found the value.
constexpr float kFloatDefault = -7.5f;
const std::string kStringDefault = "fallback";

// Only the field that matches type is stored and expected; the other two are fillers.
struct TypedCase {
  const char* label;
  PrefType type;
  int i;
  float f;
  std::string s;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the label for a failing
// parameter.
void PrintTo(const TypedCase& c, std::ostream* os) {
  *os << c.label;
}

void SetCase(Preferences& prefs, const TypedCase& c) {
  if (c.type == PrefType::Int) prefs.SetInt("k", c.i);
  if (c.type == PrefType::Float) prefs.SetFloat("k", c.f);
  if (c.type == PrefType::String) prefs.SetString("k", c.s);
}

// Only the getter of the stored type sees the value; the other two give their default.
void ExpectReads(const Preferences& prefs, const TypedCase& c, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_TRUE(prefs.HasKey("k"));
  // The type is checked apart from the values, so a value converted to another type is caught even
  // where it would read back alike.
  EXPECT_EQ(prefs.TypeOf("k"), c.type);
  EXPECT_EQ(prefs.GetInt("k", kIntDefault), c.type == PrefType::Int ? c.i : kIntDefault);
  // Bitwise, so that a lost sign of zero or a rounded last digit shows.
  EXPECT_EQ(Bits(prefs.GetFloat("k", kFloatDefault)), Bits(c.type == PrefType::Float ? c.f : kFloatDefault));
  EXPECT_EQ(prefs.GetString("k", kStringDefault), c.type == PrefType::String ? c.s : kStringDefault);
}

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class PreferencesTypedTest : public PreferencesFileTest, public ::testing::WithParamInterface<TypedCase> {};

// Checks the same case in three stages, so the trace text tells whether a value was wrong in
// memory, wrong in a file-backed store, or lost on the way through the file.
TEST_P(PreferencesTypedTest, ReadsBackOnlyAsTheStoredType) {
  const TypedCase& c = GetParam();
  auto memory = Preferences::OpenInMemory();
  SetCase(*memory, c);
  ExpectReads(*memory, c, "in memory");

  SetCase(*prefs, c);
  ExpectReads(*prefs, c, "file, same session");
  Reopen();
  ExpectReads(*prefs, c, "file, after reopening");
}

// The cases sit where a conversion would show: both ends of the int range, floats that a decimal
// detour could round, and text such as "5" that SQLite could turn into a number under a numeric
// column affinity. Empty text must stay distinct from a missing key. The labels become test names,
// so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, PreferencesTypedTest,
    ::testing::Values(TypedCase{"IntPositive", PrefType::Int, 42, 0.0f, ""},
                      TypedCase{"IntMin", PrefType::Int, INT32_MIN, 0.0f, ""},
                      TypedCase{"IntMax", PrefType::Int, INT32_MAX, 0.0f, ""},
                      TypedCase{"FloatInexact", PrefType::Float, 0, 0.1f, ""},
                      TypedCase{"FloatNegativeZero", PrefType::Float, 0, -0.0f, ""},
                      TypedCase{"FloatMax", PrefType::Float, 0, std::numeric_limits<float>::max(), ""},
                      TypedCase{"FloatSubnormal", PrefType::Float, 0,
                                std::numeric_limits<float>::denorm_min(), ""},
                      TypedCase{"TextOfAnInt", PrefType::String, 0, 0.0f, "5"},
                      TypedCase{"TextOfAFloat", PrefType::String, 0, 0.0f, "2.5"},
                      TypedCase{"EmptyText", PrefType::String, 0, 0.0f, ""}),
    [](const ::testing::TestParamInfo<TypedCase>& p) { return std::string(p.param.label); });

// ---- Replacing and removing ---------------------------------------------------------------

TEST_F(PreferencesFileTest, SetReplacesAValueOfAnyType) {
  prefs->SetInt("k", 5);
  prefs->SetString("k", "five");
  EXPECT_EQ(prefs->TypeOf("k"), PrefType::String);
  EXPECT_EQ(prefs->GetInt("k", kIntDefault), kIntDefault);
  prefs->SetFloat("k", 0.0f);
  // The same number with another sign is another value, not a repeat to skip.
  prefs->SetFloat("k", -0.0f);
  Reopen();
  // One key remains after four writes of three types, so a new type replaces the old row instead
  // of adding one beside it.
  EXPECT_EQ(prefs->Keys(), std::vector<std::string>{"k"});
  EXPECT_EQ(prefs->TypeOf("k"), PrefType::Float);
  EXPECT_EQ(Bits(prefs->GetFloat("k", kFloatDefault)), Bits(-0.0f));
  EXPECT_EQ(prefs->GetString("k", kStringDefault), kStringDefault);
}

TEST_F(PreferencesFileTest, DeleteKeyAndDeleteAllLastAcrossReopening) {
  prefs->SetInt("level", 3);
  prefs->SetFloat("volume", 0.25f);
  prefs->SetString("name", "Ada");
  prefs->DeleteKey("volume");
  // Deleting a key that was never set must leave the other entries alone.
  prefs->DeleteKey("never-set");
  EXPECT_FALSE(prefs->HasKey("volume"));
  EXPECT_EQ(prefs->TypeOf("volume"), PrefType::None);
  Reopen();
  EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"level", "name"}));
  EXPECT_EQ(prefs->GetFloat("volume", kFloatDefault), kFloatDefault);

  prefs->DeleteAll();
  EXPECT_TRUE(prefs->Keys().empty());
  Reopen();
  EXPECT_TRUE(prefs->Keys().empty());
  EXPECT_FALSE(prefs->HasKey("level"));
  prefs->SetInt("level", 1);  // the table is still there after emptying it
  Reopen();
  EXPECT_EQ(prefs->GetInt("level"), 1);
}

// The bytes order as 0x43, 0x61, 0x62, 0xC3. A locale-aware order could place the capital or the
// last key elsewhere, and comparing signed chars would put 0xC3 first. The order must be the same
// before and after loading from the file.
TEST_F(PreferencesFileTest, KeysAreSortedByByteValue) {
  for (const char* key : {"b", "\xC3\xA4", "a", "C"}) prefs->SetInt(key, 1);
  const std::vector<std::string> sorted{"C", "a", "b", "\xC3\xA4"};
  EXPECT_EQ(prefs->Keys(), sorted);
  Reopen();
  EXPECT_EQ(prefs->Keys(), sorted);
}

// ---- Text stored verbatim -----------------------------------------------------------------

TEST_F(PreferencesFileTest, KeysAndValuesThatLookLikeSqlAreStoredVerbatim) {
  // The keys must be distinct, because the whole list is compared with Keys() below. The last
  // value is given an explicit length of 3, since building it from the literal alone would stop at
  // the zero byte.
  const std::vector<std::pair<std::string, std::string>> entries{
      {"it's", "'; DROP TABLE prefs; --"},
      {"\"quoted\"", "\""},
      {"a;b;c", ";"},
      {"Robert'); DELETE FROM prefs; --", "x' OR '1'='1"},
      {"?1 :name @p $q", "?"},
      {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87",
       "\xE9\x8D\xB5\xF0\x9F\x94\x91"},  // Cyrillic key, CJK and emoji value
      {" spaced ", "\t\n"},
      {"", "the empty key"},
      {"nul-inside", std::string("a\0b", 3)},
  };
  for (const auto& [key, value] : entries) prefs->SetString(key, value);
  Reopen();
  std::vector<std::string> keys;
  for (const auto& entry : entries) keys.push_back(entry.first);
  // std::string compares its chars as unsigned bytes, which is the order Keys() is expected to
  // use.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(prefs->Keys(), keys);
  for (const auto& [key, value] : entries) {
    // A missing key reads as "fallback" here, which sets it apart from an entry whose value was
    // altered.
    EXPECT_EQ(prefs->GetString(key, kStringDefault), value) << "key: " << key;
  }
}

// ---- Refused input ------------------------------------------------------------------------

class PreferencesNonFiniteTest : public PreferencesFileTest, public ::testing::WithParamInterface<float> {};

// Covers both a key with an earlier value and a key without one: "volume" must keep 0.5 and
// "gamma" must not appear. One refusal for each makes the two warnings.
TEST_P(PreferencesNonFiniteTest, IsRefusedWithAWarningAndKeepsTheOldValue) {
  prefs->SetFloat("volume", 0.5f);
  engine::log::Capture capture;
  prefs->SetFloat("volume", GetParam());
  prefs->SetFloat("gamma", GetParam());
  EXPECT_EQ(capture.Count(Level::Warn), 2u);
  EXPECT_TRUE(capture.ContainsSubstring("\"volume\""));
  Reopen();
  EXPECT_EQ(prefs->GetFloat("volume"), 0.5f);
  EXPECT_FALSE(prefs->HasKey("gamma"));
}

// No name generator is given, so GoogleTest numbers the cases: 0 is NaN, 1 and 2 are the
// infinities.
INSTANTIATE_TEST_SUITE_P(Floats, PreferencesNonFiniteTest,
                         ::testing::Values(std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity()));

TEST_F(PreferencesFileTest, KeyWithANulByteIsRefused) {
  // The explicit length keeps all three bytes; from the bare literal the view would end after "a".
  const std::string_view key("a\0b", 3);
  engine::log::Capture capture;
  prefs->SetInt(key, 1);
  EXPECT_EQ(capture.Count(Level::Warn), 1u);
  EXPECT_FALSE(prefs->HasKey(key));
  // Catches a key cut off at its zero byte and stored under the shorter name.
  EXPECT_FALSE(prefs->HasKey("a"));
  Reopen();
  EXPECT_TRUE(prefs->Keys().empty());
}

// ---- Failed writes ------------------------------------------------------------------------

// Caps the size of any file this process writes, so that appending to the write-ahead log
// fails the way it does on a full disk. Works as root, unlike a read-only file.
class FileSizeCap {
 public:
  // The signal is ignored before the limit drops, so no write can hit the cap while SIGXFSZ is
  // still fatal. Only the soft limit changes; the hard limit stays, so the destructor can raise
  // the soft one again without privileges.
  explicit FileSizeCap(std::uintmax_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ =
        std::signal(SIGXFSZ, SIG_IGN);  // else the kernel kills the process instead of failing the write
    rlimit capped = saved_;
    capped.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  // Undone in reverse: the limit goes back up before the signal regains its old handling.
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// Three kinds of write meet a full disk: replacing a value, adding a key and deleting one. Each
// must log one error and leave what the getters return as it was, so memory and file do not drift
// apart.
TEST_F(PreferencesFileTest, FailedWriteLogsAndKeepsTheOldValue) {
  prefs->SetInt("coins", 1);
  prefs->SetString("name", "Ada");
  fs::path wal = file;
  // += appends to the file name itself and gives "prefs.db-wal"; /= would name an entry inside a
  // folder.
  wal += "-wal";
  ASSERT_TRUE(fs::exists(wal));

  engine::log::Capture capture;
  {
    // The cap equals the log's present size, so overwriting existing bytes would still work but
    // growing the log fails. The inner scope lifts the cap before the checks and the later write.
    FileSizeCap full(fs::file_size(wal));
    prefs->SetInt("coins", 2);
    prefs->SetString("title", "champion");
    prefs->DeleteKey("name");
  }
  EXPECT_EQ(capture.Count(Level::Error), 3u);
  EXPECT_TRUE(capture.ContainsSubstring("\"coins\""));
  EXPECT_EQ(prefs->GetInt("coins"), 1);
  EXPECT_FALSE(prefs->HasKey("title"));
  EXPECT_EQ(prefs->GetString("name"), "Ada");

  // Once there is room again the store carries on; nothing of the failed writes slipped in.
  prefs->SetInt("coins", 3);
  Reopen();
  EXPECT_EQ(prefs->GetInt("coins"), 3);
  EXPECT_FALSE(prefs->HasKey("title"));
  EXPECT_EQ(prefs->GetString("name"), "Ada");
}

// ---- Bad files ----------------------------------------------------------------------------

struct BadFile {
  const char* label;
  // Builds the bad file at the given path; the folder must exist already.
  void (*make)(const fs::path& file);
  const char* reason;  // part of the log line that tells what was wrong
};
void PrintTo(const BadFile& b, std::ostream* os) {
  *os << b.label;
}

// The fixed seed gives the same bytes on every run. The multiplication wraps modulo 2^32 by
// design, and the top byte is used because the low bits of such a generator repeat after short
// periods.
void MakeGarbage(const fs::path& file) {
  std::string bytes(4096, '\0');
  std::uint32_t state = 12345;
  for (char& b : bytes) {
    state = state * 1664525u + 1013904223u;
    b = static_cast<char>(state >> 24);
  }
  WriteBytes(file, bytes);
}

// Garbage with a log beside it, as a crash mid-write on a broken disk could leave.
void MakeGarbageWithLog(const fs::path& file) {
  MakeGarbage(file);
  fs::path wal = file;
  wal += "-wal";
  WriteBytes(wal, "a log that belongs to the bad file, not to the fresh one");
}

// A sound SQLite database whose prefs table has other columns, so the file passes as a database
// and only a look at the table's shape can reject it.
void MakeForeignTable(const fs::path& file) {
  ExecSql(file, "CREATE TABLE prefs(name TEXT, score INTEGER); INSERT INTO prefs VALUES('ada', 10);");
}

// A real store cut in half, as a copy interrupted by a full disk would leave it.
void MakeTruncated(const fs::path& file) {
  ExecSql(file,
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
          "INSERT INTO prefs SELECT 'key' || i, 3, printf('%.200c', 'x') FROM n;");
  // The 2000 rows hold 200 characters each, at least 400,000 bytes, so the half that remains still
  // starts with a valid header while the pages behind it are gone.
  fs::resize_file(file, fs::file_size(file) / 2);
}

// The rows read fine, but a page of another table is overwritten: only the check of every
// page at open sees it, before a later write lands on the damage.
void MakeDamagedPage(const fs::path& file) {
  ExecSql(file,
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
          "INSERT INTO prefs VALUES('level', 1, 3);"
          "CREATE TABLE history(line TEXT);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
          "INSERT INTO history SELECT printf('%.100c', 'h') FROM n;");
  // If a query fails, its text in angle brackets makes std::stoi throw instead of yielding a wrong
  // offset.
  const int page = std::stoi(QuerySql(file, "PRAGMA page_size"));
  const int root = std::stoi(QuerySql(file, "SELECT rootpage FROM sqlite_schema WHERE name = 'history'"));
  std::string bytes = ReadBytes(file);
  // Page numbers start at 1, so page N ends at byte N times the page size. With 4096-byte pages
  // and root 3, the fill below covers bytes 8192 to 12287. The check keeps that range inside the
  // buffer.
  ASSERT_GE(bytes.size(), static_cast<std::size_t>(root) * static_cast<std::size_t>(page));
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(root - 1) * page, page, '\xA5');
  WriteBytes(file, bytes);
}

class PreferencesBadFileTest : public ::testing::TestWithParam<BadFile> {
 protected:
  void SetUp() override { engine::log::SetConsoleEnabled(false); }
  TempDir dir;
};

TEST_P(PreferencesBadFileTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
  const fs::path file = dir.path() / "prefs.db";
  GetParam().make(file);
  // Both the file and its log are read before OpenFile, as the reference for the moved copies.
  const std::string original = ReadBytes(file);
  ASSERT_FALSE(original.empty());
  fs::path wal = file;
  wal += "-wal";
  const bool hadLog = fs::exists(wal);
  const std::string originalLog = hadLog ? ReadBytes(wal) : "";

  engine::log::Capture capture;
  auto prefs = Preferences::OpenFile(file);

  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    // A moved log carries the same prefix as its database, so it is filtered out here to leave one
    // entry for each moved file.
    const bool sidecar = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("prefs.db.corrupt-") && !sidecar) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  // The player's bytes are kept for inspection, untouched by the attempt to open them.
  EXPECT_TRUE(ReadBytes(aside[0]) == original) << "the moved file differs from the original";
  if (hadLog) {
    // The log moves with its file: replayed into the fresh store it would corrupt it.
    fs::path asideLog = aside[0];
    asideLog += "-wal";
    EXPECT_EQ(ReadBytes(asideLog), originalLog);
  }

  // Exactly one line must tell the whole story: the original path, where the file went and why.
  // The assertion also guards the index below.
  ASSERT_EQ(capture.lines().size(), 1u);
  const std::string& line = capture.lines()[0].text;
  EXPECT_EQ(capture.lines()[0].level, Level::Error);
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;

  ASSERT_TRUE(prefs->persistent());
  EXPECT_TRUE(prefs->Keys().empty());
  prefs->SetInt("level", 2);
  prefs.reset();
  // Drops the expected error line, so the last check sees only what the second open logs. That
  // open must find a healthy file and stay silent.
  capture.Clear();
  prefs = Preferences::OpenFile(file);
  EXPECT_EQ(prefs->GetInt("level"), 2);
  EXPECT_TRUE(capture.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, PreferencesBadFileTest,
                         ::testing::Values(BadFile{"Garbage", MakeGarbage, "not a database"},
                                           BadFile{"GarbageWithLog", MakeGarbageWithLog, "not a database"},
                                           BadFile{"ForeignTable", MakeForeignTable, "(name, score)"},
                                           BadFile{"DamagedPage", MakeDamagedPage, "integrity check"},
                                           BadFile{"Truncated", MakeTruncated, "malformed"}),
                         [](const ::testing::TestParamInfo<BadFile>& p) {
                           return std::string(p.param.label);
                         });

TEST(PreferencesOpenTest, UnreachableFolderFallsBackToMemoryWithOneLine) {
  engine::log::SetConsoleEnabled(false);
  TempDir dir;
  // A regular file stands where a folder is needed, so creating the folder fails even for root,
  // which permission bits would not stop.
  const fs::path blocker = dir.path() / "blocker";
  WriteBytes(blocker, "a file where the folder should be");
  const fs::path file = blocker / "prefs.db";

  engine::log::Capture capture;
  auto prefs = Preferences::OpenFile(file);
  ASSERT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.lines()[0].level, Level::Error);
  EXPECT_TRUE(capture.ContainsSubstring(file.string()));
  EXPECT_FALSE(prefs->persistent());

  prefs->SetInt("level", 4);  // the session still plays
  EXPECT_EQ(prefs->GetInt("level"), 4);
  // The fallback must not delete or overwrite what was in the way.
  EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

TEST(PreferencesOpenTest, RowsOfAnUnknownShapeAreIgnoredAndTheRestLoads) {
  engine::log::SetConsoleEnabled(false);
  TempDir dir;
  const fs::path file = dir.path() / "prefs.db";
  // In the type column 1 stands for int, 2 for float and 3 for text, as the reads below show. Four
  // rows do not fit: text under type 1, type 9, NULL under type 3, and 4294967296, which is 2^32
  // and would turn into 0 if cut to 32 bits.
  ExecSql(file,
          "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
          "INSERT INTO prefs VALUES('level', 1, 7), ('name', 3, 'Ada'), ('volume', 2, 0.5),"
          "('text-as-int', 1, '5'), ('unknown-type', 9, 1), ('too-big', 1, 4294967296), ('null', 3, NULL);");

  engine::log::Capture capture;
  auto prefs = Preferences::OpenFile(file);
  ASSERT_TRUE(prefs->persistent());
  // The four bad rows share one line in the log instead of getting one each.
  EXPECT_EQ(Problems(capture), 1u);
  EXPECT_TRUE(capture.ContainsSubstring("ignored 4 unreadable entries"));
  EXPECT_EQ(prefs->Keys(), (std::vector<std::string>{"level", "name", "volume"}));
  EXPECT_EQ(prefs->GetInt("level"), 7);
  EXPECT_EQ(prefs->GetString("name"), "Ada");
  EXPECT_EQ(prefs->GetFloat("volume"), 0.5f);

  // Setting a key replaces its unreadable row, so the next start has one fewer to ignore.
  prefs->SetInt("text-as-int", 5);
  prefs.reset();
  capture.Clear();
  prefs = Preferences::OpenFile(file);
  EXPECT_TRUE(capture.ContainsSubstring("ignored 3 unreadable entries"));
  EXPECT_EQ(prefs->GetInt("text-as-int"), 5);
}

// ---- Crashes ------------------------------------------------------------------------------

enum class Ending { Exit, Abort, Kill };
const char* Name(Ending ending) {
  switch (ending) {
    case Ending::Exit:
      return "Exit";
    case Ending::Abort:
      return "Abort";
    case Ending::Kill:
      return "Kill";
  }
  // Reached only for a value outside the enum. Without a default label, compilers can warn when a
  // new enumerator is not handled.
  return "Unknown";
}
void PrintTo(Ending ending, std::ostream* os) {
  *os << Name(ending);
}

constexpr int kWrites = 100;
constexpr int kAcksBeforeKill = 40;
// Differs from the 0 of a normal end, so the parent's status check tells a writer that failed from
// one that finished.
constexpr int kChildFailed = 3;

// Each index has its own key, so the number of keys in the store equals the number of writes that
// survived.
std::string KeyFor(int i) {
  return "key" + std::to_string(i);
}
// Gives 1, 8, 15 and so on, so for the indexes used here it is never the -1 that the checks pass
// as the default.
int ValueFor(int i) {
  return i * 7 + 1;
}

// Runs in the forked child: acknowledges each write only after SetInt returned without an
// error line, then dies without closing the store.
[[noreturn]] void RunWriter(const fs::path& file, int ackFd, Ending ending) {
  // The capture starts before the open, so trouble while opening counts as well.
  engine::log::Capture capture;
  auto prefs = Preferences::OpenFile(file);
  // _exit skips destructors and exit handlers: the store is not closed, and the child does not run
  // the cleanup of the test program it was forked from.
  if (!prefs->persistent() || Problems(capture) != 0) _exit(kChildFailed);
  // Killed from outside long before the bound; the bound only keeps a lost kill from looping.
  const int writes = ending == Ending::Kill ? kAcksBeforeKill * 1000 : kWrites;
  for (int i = 0; i < writes; ++i) {
    prefs->SetInt(KeyFor(i), ValueFor(i));
    if (Problems(capture) != 0) _exit(kChildFailed);
    // The index itself is the acknowledgement. It is far below PIPE_BUF, so it goes into the pipe
    // in one piece.
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(kChildFailed);
  }
  if (ending == Ending::Abort) {
    // The abort is intended, so no core file should be left behind. std::abort does not unwind the
    // stack, and the store stays unclosed here too.
    rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    std::abort();
  }
  _exit(0);
}

class PreferencesCrashTest : public ::testing::TestWithParam<Ending> {
 protected:
  void SetUp() override { engine::log::SetConsoleEnabled(false); }
  TempDir dir;
};

TEST_P(PreferencesCrashTest, EveryCompletedWriteSurvivesAndTheFileStaysSound) {
  const Ending ending = GetParam();
  const fs::path file = dir.path() / "prefs.db";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::fflush(nullptr);  // the child must not repeat buffered test output
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(fds[0]);
    RunWriter(file, fds[1], ending);
  }
  // The parent must give up its own write end. While any copy is open, read would block instead of
  // reporting the end after the child dies.
  close(fds[1]);

  int acked = 0;
  int index = 0;
  // The loop ends when read returns 0, which happens once the child is gone and the pipe is
  // drained.
  while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
    // Acknowledgements must arrive as 0, 1, 2 without gaps, so acked also names the next index
    // expected.
    EXPECT_EQ(index, acked);
    ++acked;
    if (ending == Ending::Kill && acked == kAcksBeforeKill) {
      kill(pid, SIGKILL);
      break;
    }
  }
  close(fds[0]);
  int status = 0;
  // Waiting makes sure the child is dead, and its file locks released, before the parent opens the
  // store.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);

  // Confirms the child ended in the way under test; a writer that gave up with kChildFailed fails
  // here instead of passing as a crash.
  switch (ending) {
    case Ending::Exit:
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
      break;
    case Ending::Abort:
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT) << "status " << status;
      break;
    case Ending::Kill:
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
      break;
  }
  if (ending != Ending::Kill) {
    ASSERT_EQ(acked, kWrites);
  }
  // A store that closed would have folded and removed its log: the crash really left one behind.
  fs::path wal = file;
  wal += "-wal";
  ASSERT_TRUE(fs::exists(wal));

  engine::log::Capture capture;
  auto prefs = Preferences::OpenFile(file);
  ASSERT_TRUE(prefs->persistent());
  EXPECT_EQ(Problems(capture), 0u);
  for (int i = 0; i < acked; ++i) EXPECT_EQ(prefs->GetInt(KeyFor(i), -1), ValueFor(i)) << KeyFor(i);
  // The writer runs ahead of the acknowledgements the parent has read (they queue in the pipe),
  // so a kill may land several committed writes later: those are kept too, none is lost.
  const std::size_t keys = prefs->Keys().size();
  if (ending == Ending::Kill) {
    EXPECT_GE(keys, static_cast<std::size_t>(acked));
    // Writes are made in index order, so the survivors must be an unbroken run from key0. If 43
    // keys remain after 40 acknowledgements, this checks key40 to key42.
    for (std::size_t i = static_cast<std::size_t>(acked); i < keys; ++i) {
      EXPECT_EQ(prefs->GetInt(KeyFor(static_cast<int>(i)), -1), ValueFor(static_cast<int>(i)))
          << KeyFor(static_cast<int>(i));
    }
  } else {
    EXPECT_EQ(keys, static_cast<std::size_t>(acked));
  }
  // SQLite answers with the single row "ok" when it finds no damage, so recovery from the leftover
  // log is checked for the file's structure as well as its values.
  EXPECT_EQ(QuerySql(file, "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Endings, PreferencesCrashTest,
                         ::testing::Values(Ending::Exit, Ending::Abort, Ending::Kill),
                         [](const ::testing::TestParamInfo<Ending>& p) {
                           return std::string(Name(p.param));
                         });

}  // namespace
