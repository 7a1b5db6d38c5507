#include "accessibility/TextItems.h"

#include <QTextBoundaryFinder>

#include <optional>

namespace accessibility {
namespace {

std::optional<QTextBoundaryFinder::BoundaryType> FinderType(QAccessible::TextBoundaryType boundary) {
  switch (boundary) {
    case QAccessible::CharBoundary:
      return QTextBoundaryFinder::Grapheme;
    case QAccessible::WordBoundary:
      return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
      return QTextBoundaryFinder::Sentence;
    default:
      // Lines, paragraphs and no boundary: the one line is the whole text.
      return std::nullopt;
  }
}

bool AtItemEdge(const QTextBoundaryFinder& finder) {
  return finder.position() >= 0 &&
         (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
}

// The nearest item edge at or before the finder's position; 0 at the latest.
int EdgeAtOrBefore(QTextBoundaryFinder& finder) {
  while (!AtItemEdge(finder) && finder.toPreviousBoundary() > 0) {
  }
  return std::max(static_cast<int>(finder.position()), 0);
}

// The nearest item edge after the finder's position; the text's end at the latest.
int EdgeAfter(QTextBoundaryFinder& finder, int length) {
  while (finder.position() >= 0 && finder.position() < length) {
    if (finder.toNextBoundary() < 0) break;
    if (AtItemEdge(finder)) return static_cast<int>(finder.position());
  }
  return length;
}

// The finder's edge before its position: 0 at the latest, and -1 (as Qt
// answers) when the position is the text's start.
int EdgeBefore(QTextBoundaryFinder& finder) {
  while (true) {
    const auto position = finder.toPreviousBoundary();
    if (position <= 0 || AtItemEdge(finder)) return static_cast<int>(position);
  }
}

}  // namespace

TextItem ItemAt(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  if (text.isEmpty() || offset < 0 || offset > length) return {};
  const auto type = FinderType(boundary);
  if (!type) return {0, length};
  if (offset == length) return {length, length};
  QTextBoundaryFinder finder(*type, text);
  finder.setPosition(offset);
  const int start = EdgeAtOrBefore(finder);
  finder.setPosition(start);
  return {start, EdgeAfter(finder, length)};
}

TextItem ItemBefore(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  const auto type = FinderType(boundary);
  if (text.isEmpty() || offset <= 0 || offset > length || !type) return {};
  QTextBoundaryFinder finder(*type, text);
  finder.setPosition(offset);
  const int end = EdgeAtOrBefore(finder);
  finder.setPosition(end);
  return {EdgeBefore(finder), end};
}

TextItem ItemAfter(const QString& text, int offset, QAccessible::TextBoundaryType boundary) {
  const int length = static_cast<int>(text.size());
  const auto type = FinderType(boundary);
  if (text.isEmpty() || offset < 0 || offset >= length || !type) return {};
  QTextBoundaryFinder finder(*type, text);
  finder.setPosition(offset);
  const int start = EdgeAfter(finder, length);
  if (start >= length) return {length, length};
  finder.setPosition(start);
  return {start, EdgeAfter(finder, length)};
}

}  // namespace accessibility
