#include "StartupFixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>

#include "packet/PacketWriter.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kPatience = 20s;  // for what must happen, however slow the machine

// A failed start reports itself within a second. Measured as the program's
// processor time, so that a busy machine does not fail the test.
#ifdef QUORVEL_SANITIZED
constexpr auto kFailedStartTime = 10s;
#else
constexpr auto kFailedStartTime = 1s;
// Nor does it take memory in proportion to what a damaged file claims. The
// sanitizers' own memory has no such bound.
constexpr long kFailedStartMemoryKib = 256 * 1024;
#endif

}  // namespace

bool IsSplash(const XWindowInfo& window) { return window.width == 260 && window.height == 233; }

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ChangedData(const std::function<void(packet::Packet&)>& change) {
  const std::string bytes = ReadFile(kDataFile);
  packet::Packet table = packet::DecodePacket(bytes.data(), bytes.size());
  change(table);
  return packet::EncodePacket(table);
}

std::size_t FieldIndex(const packet::Packet& table, const std::string& name) {
  for (std::size_t i = 0; i < table.fields.size(); ++i) {
    if (table.fields[i].name == name) return i;
  }
  ADD_FAILURE() << "no field " << name;
  return 0;
}

XScreen* StartupTest::screen_ = nullptr;

void StartupTest::SetUpTestSuite() { screen_ = new XScreen; }

void StartupTest::TearDownTestSuite() {
  delete screen_;
  screen_ = nullptr;
}

void StartupTest::SetUp() {
  if (!screen_->Running()) GTEST_SKIP() << "Xvfb is not available";
  char pattern[] = "/tmp/quorvel-startup-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder_ = pattern;
}

void StartupTest::TearDown() {
  if (!folder_.empty()) fs::remove_all(folder_);
}

void StartupTest::WriteDataFile(const std::string& bytes) {
  std::ofstream(folder_ / "Quorvel.cds", std::ios::binary) << bytes;
}

std::unique_ptr<ProgramRun> StartupTest::Start(const std::string& executable,
                                               const std::vector<std::string>& arguments) {
  return std::make_unique<ProgramRun>(executable, folder_.string(), screen_->DisplayName(), ProgramRun::Environment{},
                                      arguments);
}

void StartupTest::ExpectFailedStart(const std::string& textPattern, const std::string& executable) {
  auto run = Start(executable);
  // The box's two lines, from its caption to the end of its text.
  const auto boxText = [](const std::string& err) {
    const std::string::size_type box = err.find("Application Error: ");
    if (box == std::string::npos) return std::string();
    const std::string::size_type firstLine = err.find('\n', box);
    const std::string::size_type secondLine = err.find('\n', firstLine + 1);
    return firstLine == std::string::npos || secondLine == std::string::npos ? std::string()
                                                                             : err.substr(box, secondLine + 1 - box);
  };
  const std::string text =
      boxText(run->WaitForStderr([&](const std::string& err) { return !boxText(err).empty(); }, kPatience));
  ASSERT_FALSE(text.empty()) << run->Stderr();
  EXPECT_TRUE(std::regex_match(text, std::regex("Application Error: " + textPattern + "\n"))) << text;

  const auto boxWindow = screen_->WaitForWindow(
      run->Pid(), [](const XWindowInfo& w) { return w.title == "Application Error"; }, kPatience);
  ASSERT_TRUE(boxWindow.has_value());
  // Behind the box the splash window stays; no main window is ever shown.
  const auto windows = screen_->WindowsOf(run->Pid());
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(), IsSplash), 1);
  for (const XWindowInfo& window : windows) {
    EXPECT_TRUE(window.title == "Application Error" || IsSplash(window)) << window.width << "x" << window.height;
  }

  screen_->Close(*boxWindow);
  EXPECT_EQ(run->WaitForExit(kPatience), 1) << run->Stderr();
  EXPECT_LT(run->CpuTime(), kFailedStartTime);
#ifndef QUORVEL_SANITIZED
  EXPECT_LT(run->PeakMemoryKib(), kFailedStartMemoryKib);
#endif
}

void StartupTest::ExpectNormalStart(const std::string& executable, const std::vector<std::string>& arguments) {
  auto run = Start(executable, arguments);
  const auto mainWindow = screen_->WaitForWindow(
      run->Pid(), [](const XWindowInfo& w) { return !IsSplash(w); }, kPatience);
  ASSERT_TRUE(mainWindow.has_value()) << run->Stderr();
  EXPECT_EQ(mainWindow->title, "Quorvel");
  // The splash window is gone once the main window shows.
  for (const XWindowInfo& window : screen_->WindowsOf(run->Pid())) EXPECT_FALSE(IsSplash(window));

  screen_->Close(*mainWindow);
  EXPECT_EQ(run->WaitForExit(kPatience), 0) << run->Stderr();
  EXPECT_EQ(run->Stderr().find("Application Error"), std::string::npos) << run->Stderr();
}
