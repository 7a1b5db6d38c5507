// The built program started as a user starts it, on a virtual X screen: a
// normal start and the failed starts a missing or damaged data file causes.
// The program writes each message box's caption and text to stderr, so the
// tests read the box there and close it as a window manager would.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "ProgramRun.h"
#include "XScreen.h"
#include "packet/Packet.h"
#include "packet/PacketWriter.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kProgram = QUORVEL_BUILD_DIR "/bin/quorvel";
const std::string kDataFile = QUORVEL_BUILD_DIR "/bin/Quorvel.cds";
constexpr auto kPatience = 20s;  // for what must happen, however slow the machine

// A failed start reports itself within a second. Measured as the program's
// processor time, so that a busy machine does not fail the test.
#ifdef QUORVEL_SANITIZED
constexpr auto kFailedStartTime = 10s;
#else
constexpr auto kFailedStartTime = 1s;
#endif

bool IsSplash(const XWindowInfo& window) {
  return window.width == 260 && window.height == 233;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StartupTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { screen_ = new XScreen; }
  static void TearDownTestSuite() {
    delete screen_;
    screen_ = nullptr;
  }

  void SetUp() override {
    if (!screen_->Running()) GTEST_SKIP() << "Xvfb is not available";
    char pattern[] = "/tmp/quorvel-startup-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    if (!folder_.empty()) fs::remove_all(folder_);
  }

  void WriteDataFile(const std::string& bytes) {
    std::ofstream(folder_ / "Quorvel.cds", std::ios::binary) << bytes;
  }

  std::unique_ptr<ProgramRun> Start() {
    return std::make_unique<ProgramRun>(kProgram, folder_.string(), screen_->DisplayName());
  }

  // Waits for the start-up failure box and checks what it says and what
  // stands on the screen with it; then closes it. The program must then end
  // with exit code 1.
  void ExpectFailedStart(const std::string& textPattern) {
    auto run = Start();
    // The box's two lines, from its caption to the end of its text.
    const auto boxText = [](const std::string& err) {
      const std::string::size_type box = err.find("Application Error: ");
      if (box == std::string::npos) return std::string();
      const std::string::size_type firstLine = err.find('\n', box);
      const std::string::size_type secondLine = err.find('\n', firstLine + 1);
      return firstLine == std::string::npos || secondLine == std::string::npos
                 ? std::string()
                 : err.substr(box, secondLine + 1 - box);
    };
    const std::string text = boxText(
        run->WaitForStderr([&](const std::string& err) { return !boxText(err).empty(); }, kPatience));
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
    EXPECT_EQ(run->WaitForExit(kPatience), 1);
    EXPECT_LT(run->CpuTime(), kFailedStartTime);
  }

  static XScreen* screen_;
  fs::path folder_;
};

XScreen* StartupTest::screen_ = nullptr;

const std::string kOffset = "in module quorvel at [0-9A-F]{8}\\.\n";

TEST_F(StartupTest, MissingDataFile) {
  ExpectFailedStart("Exception EFOpenError " + kOffset + "Cannot open file Quorvel\\.cds\\.");
}

// The real data file with one change made to its table.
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

TEST_F(StartupTest, DamagedDataFile) {
  const std::string good = ReadFile(kDataFile);
  ASSERT_GT(good.size(), 1000u) << "the data file is built with the program";
  std::string wrongSignature = good;
  wrongSignature[0] = static_cast<char>(wrongSignature[0] ^ 0xFF);

  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"empty", "", "Exception EDatabaseError " + kOffset + "ClientDataSet1: Missing data provider or data packet\\."},
      {"truncated", good.substr(0, good.size() / 2), "Exception EPacketError " + kOffset + ".+"},
      {"wrong signature", wrongSignature, "Exception EPacketError " + kOffset + ".+"},
      {"missing field",
       ChangedData([](packet::Packet& table) {
         const std::size_t des = FieldIndex(table, "DES_");
         table.fields.erase(table.fields.begin() + static_cast<std::ptrdiff_t>(des));
         for (packet::PacketRow& row : table.rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(des));
       }),
       "Exception EDatabaseError " + kOffset + "ClientDataSet1: Field 'DES_' not found\\."},
      {"wrong type",
       ChangedData([](packet::Packet& table) {
         const std::size_t des = FieldIndex(table, "DES_");
         table.fields[des] = {"DES_", packet::kSignedInteger, false, 4, 0, {}};
         for (packet::PacketRow& row : table.rows) row[des] = std::int64_t{0};
       }),
       "Exception EDatabaseError " + kOffset +
           "ClientDataSet1: Type mismatch for field 'DES_', expecting: String actual: Integer\\."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteDataFile(c.bytes);
    ExpectFailedStart(c.text);
  }
}

TEST_F(StartupTest, NormalStartRunsUntilTheMainWindowCloses) {
  fs::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  auto run = Start();
  const auto mainWindow = screen_->WaitForWindow(
      run->Pid(), [](const XWindowInfo& w) { return !IsSplash(w); }, kPatience);
  ASSERT_TRUE(mainWindow.has_value()) << run->Stderr();
  // The splash window is gone once the main window shows.
  for (const XWindowInfo& window : screen_->WindowsOf(run->Pid())) EXPECT_FALSE(IsSplash(window));

  screen_->Close(*mainWindow);
  EXPECT_EQ(run->WaitForExit(kPatience), 0);
  EXPECT_EQ(run->Stderr().find("Application Error"), std::string::npos) << run->Stderr();
}

}  // namespace
