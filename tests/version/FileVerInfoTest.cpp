/*
 * Tests TFileVerInfo against files it can read: a new reader, the running test executable, that
 * executable after its file is removed, the sample at 64 and 32 bits, reading one file after
 * another, and each flag bit. Each check compares a whole Reading with kNothing, kProgram or
 * kSample. The removed-file test copies this test binary and runs the copy as a child process,
 * marked by an environment variable. The child takes the branch that removes its own file and then
 * reads its version.
 */
#include "version/FileVerInfo.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "Reading.h"
#include "SampleImage.h"
#include "version/VersionBlock.h"

namespace {

using version::TFileVerInfo;

TEST(FileVerInfo, NewReaderHasReadNothing) {
  // The reader is const here, so every accessor that ReadingOf calls must be callable on a const
  // object.
  const TFileVerInfo info;
  EXPECT_EQ(info.FileName(), "");
  EXPECT_EQ(ReadingOf(info), kNothing);
}

// This test executable links the program's version block.
TEST(FileVerInfo, ReadsTheRunningExecutable) {
  TFileVerInfo info;
  info.ReadExeVersion();
  // canonical resolves the /proc/self/exe link to the executable's real path, which is what
  // ReadExeVersion is expected to report.
  EXPECT_EQ(info.FileName(), std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_EQ(ReadingOf(info), kProgram);
}

// An upgrade replaces the executable's file while the program runs. The test
// runs a copy of itself that removes its own file, then reads its version.
TEST(FileVerInfo, ReadsTheRunningImageAfterItsFileIsReplaced) {
  constexpr const char* kCopyMarker = "QUORVEL_VERSION_TEST_REMOVE_OWN_FILE";
  // Only the spawned copy has the marker, because its environment is given explicitly below.
  if (std::getenv(kCopyMarker) != nullptr) {
    // read_symlink gives the copy's own path. Once that file is removed, Linux reports the link's
    // target with " (deleted)" appended.
    std::filesystem::remove(std::filesystem::read_symlink("/proc/self/exe"));
    TFileVerInfo info;
    info.ReadExeVersion();
    EXPECT_TRUE(info.FileName().ends_with(" (deleted)")) << info.FileName();
    EXPECT_EQ(ReadingOf(info), kProgram);
    return;
  }
  const ScratchDirectory scratch;
  const std::string copy = (scratch.path() / "copy").string();
  // Working on a copy keeps the real test binary from being removed.
  std::filesystem::copy_file("/proc/self/exe", copy);
  // The filter runs only this test in the child, so the child does not run the whole suite again.
  const std::string filter = "--gtest_filter=FileVerInfo.ReadsTheRunningImageAfterItsFileIsReplaced";
  char* const argv[] = {const_cast<char*>(copy.c_str()), const_cast<char*>(filter.c_str()), nullptr};
  const std::string marker = std::string(kCopyMarker) + "=1";
  // The child's environment holds nothing but the marker.
  char* const envp[] = {const_cast<char*>(marker.c_str()), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, copy.c_str(), nullptr, nullptr, argv, envp), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // gtest exits with a nonzero status when any of the child's expectations fail, so the child's
  // failures surface here.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy's checks failed (status " << status << ")";
  // The missing file confirms that the child really took the removing branch.
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST(FileVerInfo, ReadsTheSampleExecutable) {
  TFileVerInfo info;
  info.SetFileName(QUORVEL_VERSION_SAMPLE);
  EXPECT_EQ(info.FileName(), QUORVEL_VERSION_SAMPLE);
  EXPECT_EQ(ReadingOf(info), kSample);
}

// The build converts the sample to a 32-bit ELF file, block unchanged.
TEST(FileVerInfo, Reads32BitElfFiles) {
  TFileVerInfo info;
  info.SetFileName(QUORVEL_VERSION_SAMPLE32);
  EXPECT_EQ(ReadingOf(info), kSample);
}

// Reading the executable, then the sample, then the executable again checks that each read
// replaces every value in both directions.
TEST(FileVerInfo, ReadingAnotherFileReplacesEveryValue) {
  TFileVerInfo info;
  info.ReadExeVersion();
  info.SetFileName(QUORVEL_VERSION_SAMPLE);
  EXPECT_EQ(ReadingOf(info), kSample);
  info.ReadExeVersion();
  EXPECT_EQ(ReadingOf(info), kProgram);
}

// Each flag comes from its own bit of the flags word, whatever the mask says.
struct FlagCase {
  const char* name;
  std::uint32_t flags;
  std::array<bool, 6> expected;
};

void PrintTo(const FlagCase& flagCase, std::ostream* out) { *out << flagCase.name; }

class FileVerInfoFlags : public testing::TestWithParam<FlagCase> {};

TEST_P(FileVerInfoFlags, FollowTheStoredFlagsWord) {
  SampleImage sample;
  // With the mask cleared, any flag still reported must come from the flags word alone.
  sample.Put(sample.blockOffset + offsetof(version::FixedFileInfo, dwFileFlagsMask), std::uint32_t{0});
  sample.Put(sample.blockOffset + offsetof(version::FixedFileInfo, dwFileFlags), GetParam().flags);
  const ScratchDirectory scratch;
  TFileVerInfo info;
  info.SetFileName(scratch.Write("flags", sample.bytes));

  // Apart from the flags, the reading must be exactly the sample's.
  Reading expected = kSample;
  expected.flags = GetParam().expected;
  EXPECT_EQ(ReadingOf(info), expected);
}

// 0xFFFFFFC0 sets every bit except the low six, so "OnlyUnknownBits" expects all six flags to be
// false.
INSTANTIATE_TEST_SUITE_P(
    Bits, FileVerInfoFlags,
    testing::Values(FlagCase{"Debug", 0x01, {true, false, false, false, false, false}},
                    FlagCase{"PreRelease", 0x02, {false, true, false, false, false, false}},
                    FlagCase{"Patched", 0x04, {false, false, true, false, false, false}},
                    FlagCase{"PrivateBuild", 0x08, {false, false, false, true, false, false}},
                    FlagCase{"InfoInferred", 0x10, {false, false, false, false, true, false}},
                    FlagCase{"SpecialBuild", 0x20, {false, false, false, false, false, true}},
                    FlagCase{"All", 0xFFFFFFFF, {true, true, true, true, true, true}},
                    FlagCase{"OnlyUnknownBits", 0xFFFFFFC0, {false, false, false, false, false, false}}),
    [](const testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

}  // namespace
