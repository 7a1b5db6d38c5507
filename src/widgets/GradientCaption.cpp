/*
 * Draws a window's title bar and gives it a title bar's behaviour. The bar is filled with the
 * button face, then with the caption colour over the title height, and, while the window is
 * active, with a stepped gradient from the start colour over the area left of the buttons. The
 * icon and texts follow, each text's colour passed through ReadableOn against the steps it
 * overlaps. Three CaptionButton children sit at the right and are re-placed on each resize; an
 * event filter installed on the window when shown keeps the middle glyph in step with its
 * maximized state. Mouse handlers drag the window and toggle maximization on a double click.
 */
#include "widgets/GradientCaption.h"

#include <qdrawutil.h>
#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <utility>

#include "widgets/Colors.h"
#include "widgets/Contrast.h"

namespace widgets {
namespace {

// One pixel short of the widget, so the bottom row keeps the button face painted first.
constexpr int kTitleHeight = TRxGradientCaption::kHeight - 1;
constexpr QSize kButtonSize{16, 14};
constexpr int kButtonTop = 2;
constexpr int kEdgeGap = 2;  // right of the close button, and left of it from the others
constexpr int kIconLeft = 2;
constexpr int kIconSize = 16;
// Texts start 21 pixels in: the 2-pixel margin, the 16-pixel icon, then a 3-pixel gap.
constexpr int kTextLeft = kIconLeft + kIconSize + 3;

// The palette has no inactive title roles: the greyed accent and the light
// bevel tone give the desktop's grey bar with silver text.
QColor InactiveCaption(const QPalette& scheme) { return scheme.color(QPalette::Disabled, QPalette::Highlight); }
QColor InactiveCaptionText(const QPalette& scheme) { return scheme.color(QPalette::Active, QPalette::Midlight); }

enum class Glyph { Minimize, Maximize, Restore, Close };

// What a reader calls a button that shows only its glyph.
QString GlyphName(Glyph glyph) {
  switch (glyph) {
    case Glyph::Minimize:
      return QStringLiteral("Minimize");
    case Glyph::Maximize:
      return QStringLiteral("Maximize");
    case Glyph::Restore:
      return QStringLiteral("Restore");
    case Glyph::Close:
      break;
  }
  // Close breaks out to this return, so any value matching no case also reads as Close.
  return QStringLiteral("Close");
}

// A title-bar button: a raised bevel with a glyph drawn pixel by pixel, as
// the platform draws them at this size.
class CaptionButton : public QAbstractButton {
 public:
  CaptionButton(Glyph glyph, const QString& name, QWidget* parent) : QAbstractButton(parent), glyph_(glyph) {
    setObjectName(name);
    setAccessibleName(GlyphName(glyph));
    setFocusPolicy(Qt::NoFocus);
    resize(kButtonSize);
  }

  void SetGlyph(Glyph glyph) {
    glyph_ = glyph;
    setAccessibleName(GlyphName(glyph));
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    // Pressed, the bevel sinks and the glyph shifts one pixel right and down with it.
    qDrawWinButton(&painter, rect(), palette(), isDown(), &palette().brush(QPalette::Button));
    if (isDown()) painter.translate(1, 1);
    const QColor ink = palette().color(QPalette::ButtonText);
    switch (glyph_) {
      case Glyph::Minimize:
        painter.fillRect(4, 9, 6, 2, ink);
        break;
      case Glyph::Maximize:
        DrawBox(painter, QRect(3, 2, 9, 9), ink);
        break;
      case Glyph::Restore:
        DrawBox(painter, QRect(5, 2, 6, 6), ink);
        // The front box is cleared first so the back box's lines don't show through it.
        painter.fillRect(QRect(3, 5, 6, 6), palette().color(QPalette::Button));
        DrawBox(painter, QRect(3, 5, 6, 6), ink);
        break;
      case Glyph::Close:
        // Two diagonals of seven 2×1 steps, from (4,3) to (10,9) and from (10,3) to (4,9), cross
        // to form the X.
        for (int step = 0; step < 7; ++step) {
          painter.fillRect(4 + step, 3 + step, 2, 1, ink);
          painter.fillRect(10 - step, 3 + step, 2, 1, ink);
        }
        break;
    }
  }

 private:
  // A window outline: one pixel wide, two at the top.
  static void DrawBox(QPainter& painter, const QRect& box, const QColor& ink) {
    // A 9×9 box at (3,2) gets its two-pixel top on rows 2 and 3 and its bottom on row 10.
    painter.fillRect(box.left(), box.top(), box.width(), 2, ink);
    painter.fillRect(box.left(), box.bottom(), box.width(), 1, ink);
    painter.fillRect(box.left(), box.top(), 1, box.height(), ink);
    painter.fillRect(box.right(), box.top(), 1, box.height(), ink);
  }

  Glyph glyph_;
};

// Colour i of steps, from start to end inclusive.
QColor GradientStep(const QColor& start, const QColor& end, int i, int steps) {
  // Dividing by steps - 1 lands the last step exactly on end: with 4 steps from 0 to 255, i = 2
  // gives 255*2/3 = 170. The max keeps a single step from dividing by zero.
  const auto blend = [&](int from, int to) { return from + (to - from) * i / std::max(1, steps - 1); };
  return QColor(blend(start.red(), end.red()), blend(start.green(), end.green()), blend(start.blue(), end.blue()));
}

}  // namespace

TRxGradientCaption::TRxGradientCaption(const QString& name, QWidget* parent)
    : QWidget(parent),
      minimizeButton_(new CaptionButton(Glyph::Minimize, QStringLiteral("MinimizeButton"), this)),
      maximizeButton_(new CaptionButton(Glyph::Maximize, QStringLiteral("MaximizeButton"), this)),
      closeButton_(new CaptionButton(Glyph::Close, QStringLiteral("CloseButton"), this)) {
  setObjectName(name);
  // Only the height is set; the width is the owner's, and each resize re-places the buttons.
  resize(width(), kHeight);
  connect(minimizeButton_, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
  connect(maximizeButton_, &QAbstractButton::clicked, this, &TRxGradientCaption::ToggleMaximized);
  connect(closeButton_, &QAbstractButton::clicked, this, [this] { window()->close(); });
}

void TRxGradientCaption::SetCaptions(QList<CaptionItem> captions) {
  captions_ = std::move(captions);
  update();
}

// Without a valid start colour the current palette's window background is used, so a scheme change
// shows at the next paint.
QColor TRxGradientCaption::StartColor() const { return startColor_.isValid() ? startColor_ : clWindow(palette()); }

void TRxGradientCaption::SetStartColor(const QColor& color) {
  startColor_ = color;
  update();
}

QRect TRxGradientCaption::GradientRect() const {
  // For a 300-pixel bar the buttons take 2*2 + 3*16 = 52 and start at 248; the gradient stops one
  // gap earlier, 246 wide. The max keeps a narrow bar's area empty rather than negative.
  const int buttonsLeft = width() - 2 * kEdgeGap - 3 * kButtonSize.width();
  return QRect(0, 0, std::max(0, buttonsLeft - kEdgeGap), kTitleHeight);
}

QList<CaptionItem> TRxGradientCaption::VisibleCaptions() const {
  const int room = GradientRect().right() + 1 - kTextLeft;
  QList<CaptionItem> visible = captions_;
  const auto widthOf = [](const QList<CaptionItem>& items) {
    int total = 0;
    for (const CaptionItem& item : items) total += QFontMetrics(item.font).horizontalAdvance(item.text);
    return total;
  };
  while (!visible.isEmpty() && widthOf(visible) > room) visible.removeFirst();
  return visible;
}

QList<QRect> TRxGradientCaption::VisibleCaptionRects() const {
  QList<QRect> rects;
  // Rects stand side by side from kTextLeft, each as wide as its text, and pair index by index
  // with VisibleCaptions.
  int x = kTextLeft;
  for (const CaptionItem& item : VisibleCaptions()) {
    const int advance = QFontMetrics(item.font).horizontalAdvance(item.text);
    rects.append(QRect(x, 0, advance, kTitleHeight));
    x += advance;
  }
  return rects;
}

void TRxGradientCaption::PlaceButtons() {
  const int closeLeft = width() - kEdgeGap - kButtonSize.width();
  closeButton_->move(closeLeft, kButtonTop);
  // Maximize stands one gap left of close; minimize stands against maximize with no gap.
  maximizeButton_->move(closeLeft - kEdgeGap - kButtonSize.width(), kButtonTop);
  minimizeButton_->move(maximizeButton_->x() - kButtonSize.width(), kButtonTop);
}

void TRxGradientCaption::resizeEvent(QResizeEvent* event) {
  PlaceButtons();
  QWidget::resizeEvent(event);
}

void TRxGradientCaption::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), clBtnFace(palette()));
  const bool active = isActiveWindow();
  const QColor end = active ? clActiveCaption(palette()) : InactiveCaption(palette());
  // The whole title height takes the end colour first, so the strip under the buttons stays plain
  // once the gradient covers its own area.
  painter.fillRect(0, 0, width(), kTitleHeight, end);
  // Each step's colour and where it stands; none while inactive.
  QList<std::pair<QRect, QColor>> steps;
  if (active) {
    const QRect area = GradientRect();
    for (int i = 0; i < kGradientSteps; ++i) {
      // Edges computed from i and i + 1 tile the area with no gaps or overlaps when the width
      // doesn't divide evenly.
      const int left = area.left() + area.width() * i / kGradientSteps;
      const int right = area.left() + area.width() * (i + 1) / kGradientSteps;
      steps.append(
          {QRect(left, area.top(), right - left, area.height()), GradientStep(StartColor(), end, i, kGradientSteps)});
      painter.fillRect(steps.back().first, steps.back().second);
    }
  }

  const QIcon icon = window()->windowIcon();
  if (!icon.isNull()) {
    icon.paint(&painter, QRect(kIconLeft, (kTitleHeight - kIconSize) / 2, kIconSize, kIconSize));
  }

  // The clip keeps any text off the buttons' strip.
  painter.setClipRect(GradientRect());
  const QList<CaptionItem> items = VisibleCaptions();
  const QList<QRect> places = VisibleCaptionRects();
  for (qsizetype i = 0; i < items.size(); ++i) {
    // The item's colour where it reads on the part of the bar behind it, else the nearest colour that does.
    QList<QColor> behind;
    for (const auto& [where, colour] : steps) {
      if (where.intersects(places[i])) behind.append(colour);
    }
    // When inactive no steps are kept, and a text over none of them is checked against the plain
    // end colour.
    if (behind.isEmpty()) behind.append(end);
    painter.setFont(items[i].font);
    // When inactive, every item uses the light bevel tone instead of its own colour.
    painter.setPen(ReadableOn(active ? items[i].color : InactiveCaptionText(palette()), behind));
    painter.drawText(places[i], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, items[i].text);
  }
}

bool TRxGradientCaption::event(QEvent* event) {
  // The window passes these on to its children when it gains or loses activation.
  if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) update();
  return QWidget::event(event);
}

void TRxGradientCaption::showEvent(QShowEvent* event) {
  // The window is known for sure only once shown: its state decides the middle button.
  if (watchedWindow_ != window()) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    // Moving to another top-level window re-hooks the filter, so only the current window's state
    // drives the glyph.
    watchedWindow_->installEventFilter(this);
    WindowStateChanged();
  }
  QWidget::showEvent(event);
}

bool TRxGradientCaption::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && event->type() == QEvent::WindowStateChange) WindowStateChanged();
  return QWidget::eventFilter(watched, event);
}

void TRxGradientCaption::WindowStateChanged() {
  // The cast holds because the constructor creates this button as a CaptionButton.
  static_cast<CaptionButton*>(maximizeButton_)->SetGlyph(window()->isMaximized() ? Glyph::Restore : Glyph::Maximize);
}

void TRxGradientCaption::ToggleMaximized() {
  if (window()->isMaximized()) {
    window()->showNormal();
  } else {
    window()->showMaximized();
  }
}

void TRxGradientCaption::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  pressed_ = true;
  movingByHand_ = false;
  // The press's offset from the window's corner keeps that point under the pointer during a move
  // by hand.
  pressOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void TRxGradientCaption::mouseMoveEvent(QMouseEvent* event) {
  // A maximized window is not dragged.
  if (!pressed_ || !(event->buttons() & Qt::LeftButton) || window()->isMaximized()) return;
  if (!movingByHand_) {
    // The window system moves the window when it can; without a window
    // manager it cannot, and the window follows the pointer from here.
    QWindow* handle = window()->windowHandle();
    if (handle != nullptr && handle->startSystemMove()) {
      // The window system has the move now, so later move events here do nothing until the next
      // press.
      pressed_ = false;
      return;
    }
    movingByHand_ = true;
  }
  window()->move(event->globalPosition().toPoint() - pressOffset_);
}

void TRxGradientCaption::mouseReleaseEvent(QMouseEvent* event) {
  pressed_ = false;
  movingByHand_ = false;
  QWidget::mouseReleaseEvent(event);
}

void TRxGradientCaption::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    // The double click ends any drag its first press began before toggling.
    pressed_ = false;
    ToggleMaximized();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

}  // namespace widgets
