#include "widgets/OneLineValidator.h"

#include <algorithm>

namespace widgets {
namespace {

bool IsLineBreak(QChar c) {
  return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

}  // namespace

QValidator::State OneLineValidator::validate(QString& input, int& pos) const {
  if (std::none_of(input.cbegin(), input.cend(), IsLineBreak)) return Acceptable;
  QString line;
  line.reserve(input.size());
  int cursor = pos;
  for (qsizetype i = 0; i < input.size(); ++i) {
    if (input[i] == u'\r' && i + 1 < input.size() && input[i + 1] == u'\n') {
      // CR LF is one break: one space, and the cursor past it moves back by one.
      if (i + 1 < pos) --cursor;
      ++i;
    }
    line += IsLineBreak(input[i]) ? QChar(u' ') : input[i];
  }
  input = line;
  pos = cursor;
  return Acceptable;
}

}  // namespace widgets
