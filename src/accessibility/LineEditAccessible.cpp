/*
 * Serves a QLineEdit's text, selection, cursor and editing to a reader, passing every offset
 * through Clamped before it reaches the edit. Reading goes through ReadableText, which is empty
 * unless the echo mode is Normal. The boundary queries hand that text to ItemBefore, ItemAt and
 * ItemAfter, and Answer cuts the result out of it. Every edit builds its new text and passes it to
 * SetEditedText, which cuts it to the maximum length and applies the validator before setting it.
 */
#include "accessibility/LineEditAccessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <optional>

#include "accessibility/QtInternals.h"
#include "accessibility/TextItems.h"

namespace accessibility {
namespace {

QString Answer(const QString& text, TextItem item, int* startOffset, int* endOffset) {
  *startOffset = item.start;
  *endOffset = item.end;
  // A negative start marks no item: the offsets are passed on as they are and the text is empty.
  return item.start < 0 ? QString() : text.mid(item.start, item.end - item.start);
}

}  // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {
  addControllingSignal(QStringLiteral("textChanged(const QString&)"));
  addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* LineEditAccessible::Edit() const { return static_cast<QLineEdit*>(widget()); }

int LineEditAccessible::Clamped(int offset) const {
  const int length = characterCount();
  // -2 and -1 are checked before clamping; any other number lands in 0..length, so with 5
  // characters 9 becomes 5 and -7 becomes 0.
  if (offset == -2) return Edit()->cursorPosition();
  if (offset == -1) return length;
  return std::clamp(offset, 0, length);
}

QString LineEditAccessible::ReadableText() const {
  return Edit()->echoMode() == QLineEdit::Normal ? Edit()->text() : QString();
}

void LineEditAccessible::SetEditedText(const QString& text) {
  // The same rules as for typed text, and no more than the edit holds.
  QString checked = text.left(Edit()->maxLength());
  if (const QValidator* validator = Edit()->validator()) {
    int position = 0;
    // Text the validator does not accept outright, intermediate text included, is dropped and the
    // edit keeps what it had.
    if (validator->validate(checked, position) != QValidator::Acceptable) return;
  }
  Edit()->setText(checked);
}

QString LineEditAccessible::text(QAccessible::Text type) const {
  QString text;
  // The value is the text itself in Normal mode, one asterisk per character while echo hides it
  // ("secret" gives "******"), and nothing with NoEcho; an empty value falls back to the widget's
  // text.
  if (type == QAccessible::Value) {
    if (Edit()->echoMode() == QLineEdit::Normal) {
      text = Edit()->text();
    } else if (Edit()->echoMode() != QLineEdit::NoEcho) {
      text = QString(Edit()->text().size(), u'*');
    }
  }
  return text.isEmpty() ? QAccessibleWidget::text(type) : text;
}

void LineEditAccessible::setText(QAccessible::Text type, const QString& text) {
  if (type != QAccessible::Value) {
    QAccessibleWidget::setText(type, text);
    return;
  }
  SetEditedText(text);
}

QAccessible::State LineEditAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // A read-only edit is marked readOnly and any other is editable; any echo mode but Normal marks
  // a password edit.
  if (Edit()->isReadOnly()) {
    state.readOnly = true;
  } else {
    state.editable = true;
  }
  if (Edit()->echoMode() != QLineEdit::Normal) state.passwordEdit = true;
  state.selectableText = true;
  return state;
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // Both offsets were set to 0 first, so any index but 0, the only selection, answers an empty
  // range.
  if (selectionIndex != 0) return;
  *startOffset = Edit()->selectionStart();
  *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
}

int LineEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

// Adding a selection replaces the one already there.
void LineEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void LineEditAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Edit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const int start = Clamped(startOffset);
  // The edit takes a start and a length: offsets 2 and 5 select 3 characters.
  Edit()->setSelection(start, Clamped(endOffset) - start);
}

int LineEditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void LineEditAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(Clamped(position)); }

QString LineEditAccessible::text(int startOffset, int endOffset) const {
  // A reversed range is empty; the range is clamped to the readable text, so a password edit
  // yields nothing.
  if (startOffset > endOffset) return {};
  const QString text = ReadableText();
  const int length = static_cast<int>(text.size());
  const int start = std::clamp(startOffset, 0, length);
  return text.mid(start, std::clamp(endOffset, 0, length) - start);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const {
  const QString text = ReadableText();
  // The clamped offset is handed to the TextItems boundary search over the readable text.
  return Answer(text, ItemBefore(text, Clamped(offset), boundaryType), startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const {
  const QString text = ReadableText();
  return Answer(text, ItemAfter(text, Clamped(offset), boundaryType), startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const {
  const QString text = ReadableText();
  return Answer(text, ItemAt(text, Clamped(offset), boundaryType), startOffset, endOffset);
}

// Counts the edit's full text, whatever the echo mode.
int LineEditAccessible::characterCount() const { return static_cast<int>(Edit()->text().size()); }

QRect LineEditAccessible::characterRect(int offset) const {
  // The edit's own text and layout: a reader asking for the extents of a range
  // asks for each offset in it, so one past the text costs no copy.
  const std::optional<int> x = qtinternals::LineEditCharacterX(*Edit(), offset);
  // No rectangle for an offset the edit cannot place, or for text that is not shown plainly.
  if (!x.has_value() || Edit()->echoMode() != QLineEdit::Normal) return {};
  const QString text = Edit()->text();
  const QFontMetrics metrics(Edit()->font());
  // Starts at the edit's x for the offset and its top text margin, as wide as that one character
  // and as high as a line of the font; one past the end has zero width.
  QRect rect(*x, Edit()->textMargins().top(), metrics.horizontalAdvance(text.mid(offset, 1)), metrics.height());
  // Moved from the edit's coordinates to the screen.
  rect.moveTo(Edit()->mapToGlobal(rect.topLeft()));
  return rect;
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
  // The screen point is mapped into the edit first.
  return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex) {
  // Moving the cursor to the end and then to the start brings both into view in turn and leaves
  // the cursor at the start.
  Edit()->setCursorPosition(Clamped(endIndex));
  Edit()->setCursorPosition(Clamped(startIndex));
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
  // A line edit's text has no attributes: it is one run, holding every
  // character. (Qt's own interface answers an empty run at the offset; a
  // reader that speaks a line run by run, as Orca does, then drops its last
  // character.) At the end there is only the empty run.
  const int at = Clamped(offset);
  const int length = characterCount();
  *startOffset = at < length ? 0 : length;
  *endOffset = length;
  return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset) {
  const int start = Clamped(startOffset);
  const int end = Clamped(endOffset);
  // Only a non-empty range is removed; the removal works on the text's copy and the result goes
  // through SetEditedText.
  if (end > start) SetEditedText(Edit()->text().remove(start, end - start));
}

void LineEditAccessible::insertText(int offset, const QString& text) {
  // The inserted text is cut to the maximum length before it is added, and SetEditedText cuts the
  // whole result again.
  SetEditedText(Edit()->text().insert(Clamped(offset), text.left(Edit()->maxLength())));
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  const int start = Clamped(startOffset);
  // An end before the start is raised to the start, so replacing with offsets 4 and 2 inserts at
  // offset 4.
  const int end = std::max(Clamped(endOffset), start);
  SetEditedText(Edit()->text().replace(start, end - start, text.left(Edit()->maxLength())));
}

}  // namespace accessibility
