/*
 * Lays out, measures and draws TLabel's caption and turns presses into clicked. The setters store
 * a value, then call AdjustBounds when the size may change and update when the look may change.
 * AdjustBounds measures through TextExtent, and paintEvent draws; both build a QTextLayout through
 * LayOut, which first runs the caption through Prepare. Mouse clicks need a left press and a
 * release inside the rectangle; key clicks need a clickable label.
 */
#include "widgets/Label.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

#include "widgets/FocusFrame.h"
#include "widgets/ShownToReader.h"

namespace widgets {
namespace {

// The caption as QTextLayout takes it: line breaks as line separators and,
// when access letters are shown, the "&" markers taken out and the letters
// they mark listed for underlining.
struct PreparedText {
  QString text;
  QList<int> underlined;
};

// Example with access letters shown: "&Save\r\nA&&B" becomes "Save", a line separator, then "A&B",
// with underlined {0}. A lone "&" at the very end stays as plain text, because nothing follows it.
PreparedText Prepare(const QString& caption, bool showAccelChar) {
  PreparedText prepared;
  prepared.text.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    const QChar c = caption[i];
    if (c == u'\r' || c == u'\n') {
      // CR followed by LF counts as a single break, not two.
      if (c == u'\r' && i + 1 < caption.size() && caption[i + 1] == u'\n') ++i;
      prepared.text += QChar::LineSeparator;
    } else if (showAccelChar && c == u'&' && i + 1 < caption.size()) {
      ++i;
      // The index is the position in the prepared text, not in the caption, so it lines up with
      // the layout's format ranges.
      if (caption[i] != u'&') prepared.underlined.append(prepared.text.size());
      prepared.text += caption[i];
    } else {
      prepared.text += c;
    }
  }
  return prepared;
}

Qt::Alignment HorizontalFlag(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Right:
      return Qt::AlignRight;
    case TextAlignment::Center:
      return Qt::AlignHCenter;
    case TextAlignment::Left:
      // Left drops through to the shared return below.
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

TLabel::TLabel(const QString& name, QWidget* parent) : QWidget(parent) { setObjectName(name); }

void TLabel::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  AdjustBounds();
}

void TLabel::SetCaption(const QString& caption) {
  // An unchanged caption returns early, so there is no relayout, no repaint and no reader event.
  if (caption == caption_) return;
  caption_ = caption;
  AdjustBounds();
  update();
  // Readers hear the new text; nothing is built while no reader listens or
  // none could notice it.
  if (QAccessible::isActive() && accessibleName().isEmpty() && ShownToReader(this)) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

QColor TLabel::TextColor() const { return textColor_.isValid() ? textColor_ : palette().color(QPalette::WindowText); }

void TLabel::SetTextColor(const QColor& color) {
  textColor_ = color;
  update();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  update();
}

void TLabel::SetBackgroundColor(const QColor& color) {
  backgroundColor_ = color;
  update();
}

void TLabel::SetAlignment(TextAlignment alignment) {
  alignment_ = alignment;
  update();
}

void TLabel::SetLayout(TextLayout layout) {
  layout_ = layout;
  update();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  AdjustBounds();
}

void TLabel::SetWordWrap(bool wordWrap) {
  wordWrap_ = wordWrap;
  AdjustBounds();
  update();
}

void TLabel::SetShowAccelChar(bool show) {
  showAccelChar_ = show;
  AdjustBounds();
  update();
}

void TLabel::SetClickable(ClickRole clickable) {
  // The focus frame is attached only when the label first leaves No; switching between Link and
  // Button attaches nothing more.
  if (clickable_ == ClickRole::No && clickable != ClickRole::No) FocusFrame::Attach(*this);
  clickable_ = clickable;
  setFocusPolicy(clickable == ClickRole::No ? Qt::NoFocus : Qt::TabFocus);
}

void TLabel::PerformClick() { emit clicked(); }

QList<QWidget*> TLabel::Labelled() const {
  QList<QWidget*> controls;
  // Entries whose controls were destroyed are null and skipped, so the list may be shorter than
  // the number of AddLabelled calls; duplicates are kept.
  for (const QPointer<QWidget>& control : labelled_) {
    if (control) controls.append(control);
  }
  return controls;
}

void TLabel::AddLabelled(QWidget* control) { labelled_.append(control); }

qreal TLabel::LayOut(QTextLayout& layout, qreal width, bool wrap) const {
  // An empty caption still measures one line, a space wide.
  const PreparedText prepared = Prepare(caption_.isEmpty() ? QStringLiteral(" ") : caption_, showAccelChar_);
  const QFontMetrics metrics(font());

  QTextOption option(HorizontalFlag(alignment_));
  option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
  // Tab stops fall every 8 average character widths of the label's font.
  option.setTabStopDistance(8 * metrics.averageCharWidth());

  QList<QTextLayout::FormatRange> formats;
  for (int position : prepared.underlined) {
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    formats.append({position, 1, underline});
  }

  layout.setText(prepared.text);
  layout.setFont(font());
  layout.setTextOption(option);
  layout.setFormats(formats);
  layout.beginLayout();
  int top = 0;
  // Each line sits at a multiple of the font's height, not its own line height, so the result is
  // line count times font height: 3 lines at 16 pixels gives 48.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, top));
    top += metrics.height();
  }
  layout.endLayout();
  return top;
}

QSize TLabel::TextExtent() const {
  QTextLayout layout;
  // Without wrapping the width is unbounded, so only explicit breaks start new lines.
  const qreal height = LayOut(layout, wordWrap_ ? width() : QWIDGETSIZE_MAX, wordWrap_);
  qreal textWidth = 0;
  for (int i = 0; i < layout.lineCount(); ++i) textWidth = std::max(textWidth, layout.lineAt(i).naturalTextWidth());
  return QSize(static_cast<int>(std::ceil(textWidth)), static_cast<int>(height));
}

// Example, right-aligned at x 100 and 80 wide with text 50 wide: left becomes 130 and width 50, so
// the right edge stays at 180.
void TLabel::AdjustBounds() {
  if (!autoSize_) return;
  QSize size = TextExtent();
  int left = x();
  if (wordWrap_) {
    size.setWidth(width());
  } else if (alignment_ == TextAlignment::Right) {
    left = x() + width() - size.width();
  }
  setGeometry(left, y(), size.width(), size.height());
}

void TLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!transparent_) {
    painter.fillRect(rect(), backgroundColor_.isValid() ? backgroundColor_ : palette().color(backgroundRole()));
  }
  // An empty caption paints only the background, although LayOut would still measure a space.
  if (caption_.isEmpty()) return;

  QTextLayout layout;
  const qreal textHeight = LayOut(layout, width(), wordWrap_);
  qreal top = 0;
  // Example: height 20 with text 15 gives top 2. With Bottom and text taller than the control, top
  // goes negative and the first lines are cut off.
  if (layout_ == TextLayout::Center) top = std::floor((height() - textHeight) / 2);
  if (layout_ == TextLayout::Bottom) top = height() - textHeight;
  painter.setPen(TextColor());
  layout.draw(&painter, QPointF(0, top));
}

void TLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) AdjustBounds();
  QWidget::changeEvent(event);
}

void TLabel::keyPressEvent(QKeyEvent* event) {
  const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                     event->key() == Qt::Key_Select;
  // Only Space, Return, Enter or Select with no modifier but Keypad clicks, and only on a
  // clickable label; every other key goes to QWidget.
  if (clickable_ == ClickRole::No || !press || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  // An auto-repeated press is swallowed without a click, so holding the key clicks once.
  if (!event->isAutoRepeat()) PerformClick();
}

void TLabel::mousePressEvent(QMouseEvent* event) {
  // A press with any other button clears the pending click.
  pressed_ = event->button() == Qt::LeftButton;
  QWidget::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  // The click is emitted after the base handler has run and pressed_ has been reset.
  const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  QWidget::mouseReleaseEvent(event);
  if (click) emit clicked();
}

}  // namespace widgets
