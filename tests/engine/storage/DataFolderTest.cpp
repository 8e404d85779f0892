/*
 * Checks how DataFolder::Resolve picks and creates the folder for saved data from three inputs: an
 * explicit path, the XDG data folder and the home folder, tried in that order. The inputs are
 * passed as arguments, so the tests need not touch the process environment. A result is either Ok
 * with a path and its source, or carries an error text that should tell the user what to change.
 * The work happens in a temporary folder that the fixture makes and removes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/DataFolder.h"

namespace fs = std::filesystem;
using engine::DataFolder;

namespace {
// Process id and test name go into the folder name, so tests running in parallel processes do not
// share files. SetUp clears the folder first in case an earlier run with the same id left one
// behind.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("railguard-data-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};
}  // namespace

TEST_F(DataFolderTest, ExplicitFolderWinsAndIsCreated) {
  const fs::path want = root_ / "custom" / "deep";
  // The c_str() pointers belong to temporary paths that live until the end of this statement, long
  // enough for the call itself.
  DataFolder f = DataFolder::Resolve(want.string(), (root_ / "xdg").c_str(), (root_ / "home").c_str());
  ASSERT_TRUE(f.Ok()) << f.Error();
  // An explicit folder is used exactly as given; the XDG and home choices get a "railguard" folder
  // appended.
  EXPECT_EQ(f.Path(), want);
  EXPECT_EQ(f.From(), DataFolder::Source::kOverride);
  EXPECT_TRUE(fs::is_directory(want));
  EXPECT_FALSE(fs::exists(root_ / "xdg"));
  EXPECT_EQ(f.File("prefs.sqlite"), want / "prefs.sqlite");
}

TEST_F(DataFolderTest, XdgDataHomeNext) {
  DataFolder f = DataFolder::Resolve({}, (root_ / "xdg").c_str(), (root_ / "home").c_str());
  ASSERT_TRUE(f.Ok()) << f.Error();
  EXPECT_EQ(f.Path(), root_ / "xdg" / "railguard");
  EXPECT_EQ(f.From(), DataFolder::Source::kXdgDataHome);
  EXPECT_TRUE(fs::is_directory(f.Path()));
}

TEST_F(DataFolderTest, HomeWhenXdgIsUnsetEmptyOrRelative) {
  const fs::path expected = root_ / "home" / ".local" / "share" / "railguard";
  // The cast gives the list one element type; a bare nullptr next to string literals would not
  // deduce.
  for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/path"}) {
    DataFolder f = DataFolder::Resolve({}, xdg, (root_ / "home").c_str());
    ASSERT_TRUE(f.Ok()) << f.Error();
    EXPECT_EQ(f.Path(), expected) << (xdg ? xdg : "(null)");
    EXPECT_EQ(f.From(), DataFolder::Source::kHome);
  }
  EXPECT_TRUE(fs::is_directory(expected));
}

TEST_F(DataFolderTest, RelativeOverrideIsMadeAbsolute) {
  const fs::path previous = fs::current_path();
  fs::current_path(root_);
  DataFolder f = DataFolder::Resolve("saves/", nullptr, nullptr);
  // The working directory belongs to the whole process, so it is restored before the first ASSERT,
  // which could leave the test early.
  fs::current_path(previous);
  ASSERT_TRUE(f.Ok()) << f.Error();
  EXPECT_TRUE(f.Path().is_absolute());
  // canonical() evens out the trailing slash and symbolic links in the temporary path. It also
  // needs the folder to exist, so it proves that Resolve created it.
  EXPECT_EQ(fs::canonical(f.Path()), fs::canonical(root_ / "saves"));
}

TEST_F(DataFolderTest, NothingToGoByIsAClearError) {
  // An empty home counts as none, just like a null one.
  DataFolder f = DataFolder::Resolve({}, nullptr, "");
  EXPECT_FALSE(f.Ok());
  EXPECT_NE(f.Error().find("HOME"), std::string::npos) << f.Error();
  EXPECT_NE(f.Error().find("--data-dir"), std::string::npos) << f.Error();
}

TEST_F(DataFolderTest, AFileInTheWayIsAClearError) {
  std::ofstream(root_ / "blocker") << "x";
  DataFolder f = DataFolder::Resolve((root_ / "blocker").string(), nullptr, nullptr);
  EXPECT_FALSE(f.Ok());
  EXPECT_NE(f.Error().find((root_ / "blocker").string()), std::string::npos) << f.Error();

  // Here the blocker is a parent of the wanted folder, so the failure comes from creating the
  // folder, not from finding a file at its place.
  DataFolder g = DataFolder::Resolve((root_ / "blocker" / "below").string(), nullptr, nullptr);
  EXPECT_FALSE(g.Ok());
  EXPECT_NE(g.Error().find("cannot create"), std::string::npos) << g.Error();
  EXPECT_NE(g.Error().find((root_ / "blocker" / "below").string()), std::string::npos) << g.Error();
}

TEST_F(DataFolderTest, ExistingFolderIsUsedAsItIs) {
  fs::create_directories(root_ / "have");
  std::ofstream(root_ / "have" / "keep.txt") << "x";
  DataFolder f = DataFolder::Resolve((root_ / "have").string(), nullptr, nullptr);
  ASSERT_TRUE(f.Ok()) << f.Error();
  EXPECT_TRUE(fs::exists(root_ / "have" / "keep.txt"));
}

TEST_F(DataFolderTest, UnwritableFolderIsAClearError) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  fs::create_directories(root_ / "ro");
  fs::permissions(root_ / "ro", fs::perms::owner_read | fs::perms::owner_exec);
  DataFolder f = DataFolder::Resolve((root_ / "ro" / "sub").string(), nullptr, nullptr);
  // Write access comes back before the checks, so TearDown can clean up whatever Resolve did.
  fs::permissions(root_ / "ro", fs::perms::owner_all);
  EXPECT_FALSE(f.Ok());
  EXPECT_NE(f.Error().find("ro"), std::string::npos) << f.Error();
}
