// The built program started as a user starts it, on a virtual X screen: a
// normal start and the failed starts a missing or damaged data file causes.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "packet/Packet.h"

namespace {

TEST_F(StartupTest, MissingDataFile) {
  ExpectFailedStart("Exception EFOpenError " + kOffset + "Cannot open file Quorvel\\.cds\\.");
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
      {"missing field", ChangedData([](packet::Packet& table) {
         const std::size_t des = FieldIndex(table, "DES_");
         table.fields.erase(table.fields.begin() + static_cast<std::ptrdiff_t>(des));
         for (packet::PacketRow& row : table.rows) row.erase(row.begin() + static_cast<std::ptrdiff_t>(des));
       }),
       "Exception EDatabaseError " + kOffset + "ClientDataSet1: Field 'DES_' not found\\."},
      {"wrong type", ChangedData([](packet::Packet& table) {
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

// With stderr a pipe that nobody reads, the copy of the box's text there fails
// quietly: the box still shows, and the exit code is 1.
TEST_F(StartupTest, ClosedStderrStillShowsTheBox) {
  using namespace std::chrono_literals;
  auto run = Start();
  run->CloseStderr();
  const auto box = screen_->WaitForWindow(
      run->Pid(), [](const XWindowInfo& w) { return w.title == "Application Error"; }, 20s);
  ASSERT_TRUE(box.has_value());
  screen_->Close(*box);
  EXPECT_EQ(run->WaitForExit(20s), 1);
}

// Where no platform Qt would try can start (no X display opens, no Wayland
// compositor answers, no plugin has the name), one line says so and the exit
// code is 1, instead of Qt's abort.
TEST_F(StartupTest, NoDisplay) {
  using namespace std::chrono_literals;
  const ProgramRun::Environment cases[] = {
      {{"DISPLAY", ":4711"}},
      {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
      {{"WAYLAND_DISPLAY", "wayland-stale"}, {"DISPLAY", ""}},
      {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "wayland-stale"}},
      {{"QT_QPA_PLATFORM", "XCB"}, {"DISPLAY", ":4711"}},
      {{"QT_QPA_PLATFORM", "nonesuch"}},
  };
  for (const ProgramRun::Environment& environment : cases) {
    SCOPED_TRACE(environment.front().first + "=" + environment.front().second);
    ProgramRun run(kProgram, folder_.string(), screen_->DisplayName(), environment);
    run.WaitForStderr([](const std::string&) { return false; }, 20s);
    EXPECT_EQ(run.WaitForExit(20s), 1);
    EXPECT_EQ(run.Stderr(), "Quorvel needs a desktop session: no X11 or Wayland display could be opened.\n");
  }
}

// Qt draws nothing on an X screen of 8-bit colour (the window stays black):
// the program says why it cannot run there.
TEST_F(StartupTest, EightBitScreen) {
  using namespace std::chrono_literals;
  const XScreen eightBit(8);
  if (!eightBit.Running()) GTEST_SKIP() << "Xvfb is not available";
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ProgramRun run(kProgram, folder_.string(), eightBit.DisplayName());
  run.WaitForStderr([](const std::string&) { return false; }, 20s);
  EXPECT_EQ(run.WaitForExit(20s), 1);
  EXPECT_EQ(run.Stderr(), "Quorvel needs a screen of at least 15-bit colour: this X display has 8-bit colour.\n");
}

// A font DPI that scales every pixel fifty-fold: the main window still fits
// the screen (it asked for 32767 x 25885 pixels before).
TEST_F(StartupTest, HugeFontDpiKeepsTheWindowOnTheScreen) {
  using namespace std::chrono_literals;
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ProgramRun run(kProgram, folder_.string(), screen_->DisplayName(), {{"QT_FONT_DPI", "5000"}});
  const auto mainWindow = screen_->WaitForWindow(
      run.Pid(), [](const XWindowInfo& w) { return w.title == "Quorvel"; }, 60s);
  ASSERT_TRUE(mainWindow.has_value()) << run.Stderr();
  // Qt gives the screen's size in whole scaled pixels (here 52 of the screen's own).
  constexpr int kScaledPixel = 53;
  EXPECT_LE(mainWindow->width, 1280 + kScaledPixel);
  EXPECT_LE(mainWindow->height, 1024 + kScaledPixel);
  screen_->Close(*mainWindow);
  EXPECT_EQ(run.WaitForExit(60s), 0) << run.Stderr();
}

TEST_F(StartupTest, NormalStartRunsUntilTheMainWindowCloses) {
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ExpectNormalStart();
}

// The program takes no arguments: neither Qt's own options nor anything else
// changes it (a platform that does not exist would end the start at once).
TEST_F(StartupTest, ArgumentsAreIgnored) {
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  ExpectNormalStart(kProgram,
                    {"-platform", "no-such-platform", "-reverse", "-qwindowtitle", "Other", "-style", "fusion"});
}

// The layouts are measured in Liberation Sans; where fontconfig has no such
// face the program still starts and says once which font and package it lacks.
TEST_F(StartupTest, AMissingLayoutFontIsNamedOnce) {
  using namespace std::chrono_literals;
  std::filesystem::create_symlink(kDataFile, folder_ / "Quorvel.cds");
  const std::string warning =
      "Quorvel lacks the font Liberation Sans, so texts may print over each other: the package fonts-liberation "
      "brings it.\n";
  struct Case {
    const char* name;
    std::vector<const char*> fontFolders;
    std::size_t warnings;
  };
  const Case cases[] = {
      {"only DejaVu", {"/usr/share/fonts/truetype/dejavu"}, 1},
      {"DejaVu and Liberation", {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path config = folder_ / (std::string(c.name) + ".conf");
    {
      std::ofstream out(config);
      out << "<?xml version=\"1.0\"?>\n<fontconfig>\n";
      for (const char* fontFolder : c.fontFolders) out << "  <dir>" << fontFolder << "</dir>\n";
      out << "  <cachedir>" << (folder_ / "font-cache").string() << "</cachedir>\n</fontconfig>\n";
    }
    ProgramRun run(kProgram, folder_.string(), screen_->DisplayName(), {{"FONTCONFIG_FILE", config.string()}});
    const auto mainWindow = screen_->WaitForWindow(
        run.Pid(), [](const XWindowInfo& w) { return !IsSplash(w); }, 20s);
    ASSERT_TRUE(mainWindow.has_value()) << run.Stderr();
    screen_->Close(*mainWindow);
    EXPECT_EQ(run.WaitForExit(20s), 0);
    // Qt may add lines of its own (a missing XDG_RUNTIME_DIR); the program's is a whole line.
    std::size_t warnings = 0;
    for (std::size_t at = 0; (at = run.Stderr().find(warning, at)) != std::string::npos; at += warning.size()) {
      warnings += at == 0 || run.Stderr()[at - 1] == '\n';
    }
    EXPECT_EQ(warnings, c.warnings) << run.Stderr();
  }
}

}  // namespace
