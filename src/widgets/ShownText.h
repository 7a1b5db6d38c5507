// Captions carry their access letters as "&x"; this is what is shown of them.
#pragma once

#include <QString>

namespace widgets {

// The text as shown: with access letters shown, "&x" reads "x" and "&&" reads "&".
QString ShownText(const QString& caption, bool showAccelChar = true);

}  // namespace widgets
