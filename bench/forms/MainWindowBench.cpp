// The main window on the built food data, off screen: one step through the
// food list and one search, each from the key to the repainted window.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <unistd.h>

#include "app/Application.h"
#include "forms/main.h"
#include "widgets/DBGrid.h"

namespace {

TForm1& Window() {
  static TForm1* form = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new app::QuorvelApplication("quorvel_main_window_bench");
    // The tables load "Quorvel.cds" from the working directory.
    if (::chdir(QUORVEL_BUILD_DIR "/bin") != 0) std::abort();
    auto* window = new TForm1();
    window->LoadFoodData();
    window->BuildIndexes();
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) std::abort();
    // The vitamins page looked at once, so that every move also writes its values.
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("SpeedButton2")), Qt::LeftButton);
    QTest::mouseClick(window->findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    return window;
  }();
  return *form;
}

// Delivers the pending events, the repaint of what changed among them.
void Repaint() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

void BM_DownKeyInFoodList(benchmark::State& state) {
  TForm1& window = Window();
  auto* grid = window.findChild<widgets::TDBGrid*>(QStringLiteral("DBGrid1"));
  data::TClientDataSet& foods = window.Tables().ClientDataSet1;
  grid->setFocus();
  Repaint();
  for (auto _ : state) {
    if (foods.RecNo() == foods.RecordCount()) {
      state.PauseTiming();
      QTest::keyClick(grid, Qt::Key_Home);
      Repaint();
      state.ResumeTiming();
    }
    QTest::keyClick(grid, Qt::Key_Down);
    Repaint();
  }
}
BENCHMARK(BM_DownKeyInFoodList)->Unit(benchmark::kMicrosecond);

// Enter in the search box: every food tested against the words, the list and
// the label shown for the first food found.
void BM_SearchOverAllFoods(benchmark::State& state, const char* words) {
  TForm1& window = Window();
  auto* box = window.findChild<QLineEdit*>(QStringLiteral("Edit1"));
  box->setText(QString::fromLatin1(words));
  Repaint();
  for (auto _ : state) {
    QTest::keyClick(box, Qt::Key_Return);
    Repaint();
  }
  state.counters["foods"] = window.Tables().ClientDataSet1.RecordCount();
}
BENCHMARK_CAPTURE(BM_SearchOverAllFoods, one_word, "apple")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchOverAllFoods, three_words, "apples raw skin")->Unit(benchmark::kMicrosecond);

}  // namespace
