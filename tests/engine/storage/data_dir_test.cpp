#include "engine/storage/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets or unsets one environment variable for a scope and puts the old value back.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (saved_) {
      setenv(name_, saved_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

struct DirCase {
  const char* label;
  const char* xdgDataHome;  // null: unset
  const char* expected;
};

class DataDirTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(DataDirTest, FollowsXdgDataHomeOrFallsBackToHome) {
  EnvVar home("HOME", "/home/ada");
  EnvVar xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
  EXPECT_EQ(engine::DefaultDataDir(), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, DataDirTest,
    ::testing::Values(
        DirCase{"XdgSet", "/srv/data", "/srv/data/vacuvia"},
        DirCase{"XdgUnset", nullptr, "/home/ada/.local/share/vacuvia"},
        DirCase{"XdgEmpty", "", "/home/ada/.local/share/vacuvia"},
        // The XDG rules call a relative value invalid; resolving it would scatter saves per folder.
        DirCase{"XdgRelative", "relative/data", "/home/ada/.local/share/vacuvia"}),
    [](const ::testing::TestParamInfo<DirCase>& p) { return std::string(p.param.label); });

}  // namespace
