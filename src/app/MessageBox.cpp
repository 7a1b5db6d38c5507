#include "app/MessageBox.h"

#include <cstdio>

namespace app {

void ShowMessageBox(const MessageBoxRequest& request) {
  // The box may be all a user sees of a failure; the same words on stderr
  // reach whoever started the program from a terminal or a script.
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.caption), qUtf8Printable(request.text));
  std::fflush(stderr);

  QMessageBox box(request.icon, request.caption, request.text, QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

}  // namespace app
