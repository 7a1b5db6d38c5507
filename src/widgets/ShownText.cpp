/*
 * Removes the '&' before each access letter and keeps the character after it; a lone '&' at the
 * end stays, so "a&b&" reads "ab&".
 */
#include "widgets/ShownText.h"

namespace widgets {

QString ShownText(const QString& caption, bool showAccelChar) {
  if (!showAccelChar) return caption;
  QString shown;
  shown.reserve(caption.size());
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

}  // namespace widgets
