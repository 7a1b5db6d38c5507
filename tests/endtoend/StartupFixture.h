// The built program started as a user starts it, on a virtual X screen, in a
// fresh folder that holds only what a test puts there. The program writes each
// message box's caption and text to stderr, so the tests read the box there and
// close it as a window manager would.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "XScreen.h"
#include "packet/Packet.h"

inline const std::string kProgram = QUORVEL_BUILD_DIR "/bin/quorvel";
inline const std::string kDataFile = QUORVEL_BUILD_DIR "/bin/Quorvel.cds";
// The start-up box's first line after its class name, up to its line break.
inline const std::string kOffset = "in module quorvel at [0-9A-F]{8}\\.\n";

bool IsSplash(const XWindowInfo& window);
std::string ReadFile(const std::string& path);

// The real data file with one change made to its table.
std::string ChangedData(const std::function<void(packet::Packet&)>& change);
std::size_t FieldIndex(const packet::Packet& table, const std::string& name);

class StartupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  void WriteDataFile(const std::string& bytes);
  // Starts the program in the test's folder; `executable` may be a wrapper that execs it.
  std::unique_ptr<ProgramRun> Start(const std::string& executable = kProgram,
                                    const std::vector<std::string>& arguments = {});

  // Waits for the start-up failure box and checks what it says (a regular
  // expression for its two lines after the caption) and what stands on the
  // screen with it; then closes it. The program must then end with exit code 1
  // within a second of processor time, having taken at most 256 MB of memory.
  void ExpectFailedStart(const std::string& textPattern, const std::string& executable = kProgram);
  // Waits for the main window, titled "Quorvel" for the task bar, closes it and
  // expects exit code 0 and no box.
  void ExpectNormalStart(const std::string& executable = kProgram, const std::vector<std::string>& arguments = {});

  static XScreen* screen_;
  std::filesystem::path folder_;
};
