// The characters, words and sentences of a one-line text around an offset,
// for a reader's text requests. Every answer takes at most one pass over the
// text, whatever offset is asked for: Qt 6.4's own answers loop for minutes at the
// end of the text.
#pragma once

#include <QAccessible>
#include <QString>

namespace accessibility {

struct TextItem {
  // Both -1 where there is no such item.
  int start = -1;
  int end = -1;
};

// The item that holds the offset (0 to the text's length); at the end of the
// text, the empty item there.
TextItem ItemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
// The item that ends at or before the offset's item begins.
TextItem ItemBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary);
// The item that begins at or after the offset's item ends.
TextItem ItemAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary);

}  // namespace accessibility
