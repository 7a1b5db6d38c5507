// TRxGradientCaption: the title bar of a frameless window. While the window is
// active it shows a horizontal gradient from StartColor at the left to the
// active title colour at the right, in 64 colour steps; while inactive, the
// plain inactive title colour with every item in the inactive title text
// colour. An item's colour that does not read on the part of the bar behind it
// is drawn as the nearest colour that does. At the left the window's small icon, then the caption items side by
// side; when they do not all fit, items are dropped from the left. At the right
// the minimise, maximise/restore and close buttons. Dragging it moves the
// window and double-clicking it maximises or restores the window.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;

namespace widgets {

struct CaptionItem {
  QString text;
  QFont font;
  QColor color;
};

class TRxGradientCaption : public QWidget {
  Q_OBJECT

 public:
  // The platform's caption height: 18 pixels of title and a line of button face below.
  static constexpr int kHeight = 19;
  static constexpr int kGradientSteps = 64;

  // The name becomes the object name. Defaults: no items, StartColor clWindow.
  explicit TRxGradientCaption(const QString& name, QWidget* parent = nullptr);

  const QList<CaptionItem>& Captions() const { return captions_; }
  void SetCaptions(QList<CaptionItem> captions);
  // The gradient's left colour; invalid (the default) means clWindow.
  QColor StartColor() const;
  void SetStartColor(const QColor& color);

  // The area the gradient fills: the caption left of the buttons.
  QRect GradientRect() const;
  // The items that fit, in drawing order.
  QList<CaptionItem> VisibleCaptions() const;
  // Where each of those items is drawn.
  QList<QRect> VisibleCaptionRects() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void PlaceButtons();
  void ToggleMaximized();
  void WindowStateChanged();

  QList<CaptionItem> captions_;
  QColor startColor_;
  QAbstractButton* minimizeButton_;
  QAbstractButton* maximizeButton_;
  QAbstractButton* closeButton_;
  QPointer<QWidget> watchedWindow_;
  // A press on the caption, until released: where the pointer was relative to
  // the window, and whether the window is being moved here rather than by the system.
  bool pressed_ = false;
  bool movingByHand_ = false;
  QPoint pressOffset_;
};

}  // namespace widgets
