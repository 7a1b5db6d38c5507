// OneLineValidator: keeps a line edit's text on one line. A line break that
// comes in by paste, drop or an input method (CR, LF, CR LF, and the Unicode
// line and paragraph separators) becomes one space, so the text the edit holds
// is the text it shows: the edit draws such a break as a space but would keep
// the character. Every other character is left as it is.
#pragma once

#include <QValidator>

namespace widgets {

class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;

  // Rewrites the breaks in place, keeps the cursor on the same character, and
  // accepts every text.
  State validate(QString& input, int& pos) const override;
};

}  // namespace widgets
