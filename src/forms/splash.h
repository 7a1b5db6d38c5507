// The splash window: the program's name, version and credit over black bars
// and rules, and three start-up stages, each marked current (its label turns
// black, the arrow stands at its row) and then done ("Done." appears).
#pragma once

#include <QWidget>

#include <array>
#include <memory>

class QLabel;

namespace version {
class TFileVerInfo;
}

namespace widgets {
class TLabel;
}

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  // Builds the layout and runs FormCreate; an error FormCreate raises is shown
  // in the application's error box and the window is made all the same.
  TForm2();
  // Runs FormDestroy.
  ~TForm2() override;

  static constexpr int kStageCount = 3;

  // Stage 1 to 3 becomes current: its label turns black and the arrow stands
  // at its row.
  void BeginStage(int stage);
  // The stage is done: its "Done." shows and the arrow steps down to the next
  // row, or goes away after the last stage.
  void EndStage(int stage);

 protected:
 private:
  struct Stage {
    widgets::TLabel* label;
    widgets::TLabel* doneMark;
    int rowTop;
  };

  void BuildLayout();
  const Stage& StageAt(int stage) const;

  // Reads the executable's version into lVersion and shows lPre for a
  // pre-release build.
  void FormCreate();
  void FormDestroy();

  std::unique_ptr<version::TFileVerInfo> verInfo_;

  widgets::TLabel* lVersion = nullptr;
  widgets::TLabel* lPre = nullptr;
  QLabel* Image1 = nullptr;
  std::array<Stage, kStageCount> stages_{};
};
