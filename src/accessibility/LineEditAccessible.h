// A line edit for a reader, as Qt's own interface shows it (editable text
// with its text and editing interfaces), but safe against any offsets a
// reader sends: they are clamped to the text, every answer is immediate, and
// nothing grows with a requested range beyond the text. Qt 6.4's own interface
// freezes on a word asked for at the text's end and pads the text with
// spaces up to an insertion offset of 2^31 - 1.
// Works round Qt 6.4 (docs/qt-workarounds.md; qt_faults_tests shows the fault).
#pragma once

#include <QAccessibleWidget>

class QLineEdit;

namespace accessibility {

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit LineEditAccessible(QLineEdit* edit);

  QString text(QAccessible::Text type) const override;
  void setText(QAccessible::Text type, const QString& text) override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // Text interface.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // Editable text interface.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  QLineEdit* Edit() const;
  // The offset within the text: -1 is its end, -2 the cursor, as readers use them.
  int Clamped(int offset) const;
  // The text the reader may read: none of a password.
  QString ReadableText() const;
  void SetEditedText(const QString& text);
};

}  // namespace accessibility
