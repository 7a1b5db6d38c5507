#include "widgets/UndoBound.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

#include "core/HandlerGuard.h"

namespace widgets {
namespace {

// Characters changed before the history is cut: some tens of kilobytes of it.
constexpr qsizetype kChangedCharacters = 4096;

// What one edit changed: the part between the common start and end of the two texts.
struct Change {
  qsizetype at = 0;
  qsizetype removed = 0;
  qsizetype inserted = 0;
};

Change ChangeBetween(const QString& before, const QString& after) {
  const qsizetype shorter = std::min(before.size(), after.size());
  qsizetype at = 0;
  while (at < shorter && before[at] == after[at]) ++at;
  qsizetype sameEnd = 0;
  while (sameEnd < shorter - at && before[before.size() - 1 - sameEnd] == after[after.size() - 1 - sameEnd]) ++sameEnd;
  return {at, before.size() - at - sameEnd, after.size() - at - sameEnd};
}

// While it lives, no accessibility event reaches a reader: one heard the
// latest edit as it was made, and a cut changes nothing it could notice.
class QuietForReaders {
 public:
  QuietForReaders() : previous_(QAccessible::installUpdateHandler(&Drop)) {}
  ~QuietForReaders() { QAccessible::installUpdateHandler(previous_); }
  QuietForReaders(const QuietForReaders&) = delete;
  QuietForReaders& operator=(const QuietForReaders&) = delete;

 private:
  static void Drop(QAccessibleEvent*) {}

  QAccessible::UpdateHandler previous_;
};

class UndoBound : public QObject {
 public:
  explicit UndoBound(QLineEdit& edit) : QObject(&edit), edit_(edit), shown_(edit.text()) {
    connect(&edit, &QLineEdit::textChanged, this, core::Guarded(this, &UndoBound::TextChanged));
    connect(&edit, &QLineEdit::textEdited, this, core::Guarded(this, &UndoBound::TextEdited));
  }

 private:
  void TextChanged(const QString& text) {
    previous_ = shown_;
    shown_ = text;
  }

  void TextEdited(const QString& text) {
    // The edit's textChanged may come before or after this.
    const QString before = shown_ == text ? previous_ : shown_;
    const Change change = ChangeBetween(before, text);
    changed_ += change.removed + change.inserted;
    // Undone edits wait to be redone; the history cannot grow meanwhile.
    if (changed_ <= kChangedCharacters || edit_.isRedoAvailable()) return;
    // Once the edit has finished: the edit is still making it now.
    QMetaObject::invokeMethod(this, core::Guarded([this, before, change, text] {
                                if (edit_.text() == text && !edit_.isRedoAvailable()) CutTo(before, change, text);
                              }),
                              Qt::QueuedConnection);
  }

  // Sets the text before the latest edit, which drops the history, and makes
  // that edit again as the history's one entry.
  void CutTo(const QString& before, const Change& latest, const QString& text) {
    const int cursor = edit_.cursorPosition();
    const int selectionStart = edit_.selectionStart();
    const int selectionLength = static_cast<int>(edit_.selectedText().size());
    {
      // Listeners and readers have seen this text already.
      const QSignalBlocker quiet(&edit_);
      const QuietForReaders unheard;
      edit_.setText(before);
      edit_.setSelection(static_cast<int>(latest.at), static_cast<int>(latest.removed));
      edit_.insert(text.mid(latest.at, latest.inserted));
      if (edit_.text() != text) edit_.setText(text);
      if (selectionLength == 0) {
        edit_.setCursorPosition(cursor);
      } else if (cursor == selectionStart) {
        edit_.setSelection(selectionStart + selectionLength, -selectionLength);
      } else {
        edit_.setSelection(selectionStart, selectionLength);
      }
    }
    changed_ = latest.removed + latest.inserted;
  }

  QLineEdit& edit_;
  QString shown_;
  QString previous_;
  qsizetype changed_ = 0;
};

}  // namespace

void BoundUndoHistory(QLineEdit& edit) { new UndoBound(edit); }

}  // namespace widgets
