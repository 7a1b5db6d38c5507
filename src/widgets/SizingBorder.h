// SizingBorder: the sizing frame of a frameless top-level window. Four strips
// along the window's edges, kWidth pixels deep, drawn as the platform's raised
// window frame; pointing at them shows the resize cursors and dragging them
// resizes the window, by the window system when it can, else by hand (as
// without a window manager). Near the corners they resize both ways. The
// window's contents margins are set to the border so that layouts keep clear
// of it. Owned by the window.
#pragma once

#include <QObject>

#include <array>

class QWidget;

namespace widgets {

class SizingBorder : public QObject {
 public:
  static constexpr int kWidth = 4;
  // How far from a corner, along an edge, the strips resize both ways.
  static constexpr int kCornerReach = 16;

  explicit SizingBorder(QWidget* window);

  // Whether the widget is one of a border's strips, which only the mouse uses.
  static bool IsStrip(const QWidget& widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceStrips();

  QWidget* window_;
  std::array<QWidget*, 4> strips_;
};

}  // namespace widgets
