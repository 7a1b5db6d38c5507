// Runs the current test again in a copy of this test program with its bytes
// changed, mostly its version block replaced, so that a window that reads the
// running program's version can be seen with a build other than the program's own.
#pragma once

#include <elf.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "version/VersionBlock.h"

extern char** environ;

namespace versioned_copy {

inline constexpr const char* kMarker = "QUORVEL_TEST_VERSIONED_COPY";

// In the copy: what the parent said the window must show ("<version> shown"
// or "<version> hidden" for the pre-release tag); empty in the test program itself.
inline std::string Expected() {
  const char* value = std::getenv(kMarker);
  return value == nullptr ? std::string() : value;
}

// The file offset of the version section's bytes, found through the section
// table by name.
inline std::size_t BlockOffset(const std::vector<char>& bytes) {
  Elf64_Ehdr header;
  std::memcpy(&header, bytes.data(), sizeof header);
  const auto section = [&](std::size_t index) {
    Elf64_Shdr s;
    std::memcpy(&s, bytes.data() + header.e_shoff + index * sizeof s, sizeof s);
    return s;
  };
  const char* names = bytes.data() + section(header.e_shstrndx).sh_offset;
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    if (version::kVersionSectionName == names + section(i).sh_name) return section(i).sh_offset;
  }
  return 0;
}

// Runs the current test in a copy of this program changed by `change`,
// telling it what to expect; passes when the copy's test passes.
inline ::testing::AssertionResult RunChangedCopy(const std::function<bool(std::vector<char>&)>& change,
                                                 const std::string& expected) {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  if (!change(bytes)) return ::testing::AssertionFailure() << "this program is not laid out as expected";

  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  const std::string testName = std::string(test->test_suite_name()) + "." + test->name();
  const std::filesystem::path copy =
      std::filesystem::path(testing::TempDir()) / ("quorvel_versioned_" + std::to_string(::getpid()));
  {
    std::ofstream out(copy, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);

  const std::string filter = "--gtest_filter=" + testName;
  const std::string marker = std::string(kMarker) + "=" + expected;
  std::vector<char*> environment{const_cast<char*>(marker.c_str())};
  for (char** variable = environ; *variable != nullptr; ++variable) environment.push_back(*variable);
  environment.push_back(nullptr);
  char* const argv[] = {const_cast<char*>(copy.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, copy.c_str(), nullptr, nullptr, argv, environment.data());
  int status = 0;
  if (spawned == 0) waitpid(child, &status, 0);
  std::filesystem::remove(copy);
  if (spawned != 0) return ::testing::AssertionFailure() << "the copy did not start";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return ::testing::AssertionFailure() << "the copy's checks failed for \"" << expected << "\"";
  }
  return ::testing::AssertionSuccess();
}

// The same with the copy carrying `block` as its version block.
inline ::testing::AssertionResult RunWithBlock(const version::FixedFileInfo& block, const std::string& expected) {
  return RunChangedCopy(
      [&](std::vector<char>& bytes) {
        const std::size_t offset = BlockOffset(bytes);
        if (offset == 0) return false;
        std::memcpy(bytes.data() + offset, &block, sizeof block);
        return true;
      },
      expected);
}

// Checks a window that shows the running program's version: `shows` makes one
// and tells its version label's text and whether its pre-release tag shows
// ("0.9.2.9 shown"). Each build below runs in a copy of this program.
inline void ExpectShownForEachBuild(const std::function<std::string()>& shows) {
  if (const std::string expected = Expected(); !expected.empty()) {
    EXPECT_EQ(shows(), expected);
    return;
  }
  struct Build {
    version::VersionNumbers file;
    std::uint32_t flags;
    const char* shown;
  };
  const Build builds[] = {
      {{3, 1, 4, 15}, version::kAllFileFlags & ~version::kPreReleaseFlag, "3.1.4.15 hidden"},
      {{0, 9, 2, 9}, 0, "0.9.2.9 hidden"},
      {{12, 0, 65535, 7}, version::kPreReleaseFlag, "12.0.65535.7 shown"},
  };
  for (const Build& build : builds) {
    EXPECT_TRUE(RunWithBlock(version::MakeFixedFileInfo(build.file, build.file, version::kAllFileFlags, build.flags),
                             build.shown));
  }
}

}  // namespace versioned_copy
