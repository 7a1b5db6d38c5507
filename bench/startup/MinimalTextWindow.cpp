// A second yardstick for start-up: the minimal window with one line of text, so
// that the cost of the first text a program shows (font configuration, font
// loading, text layout) can be told apart from the program's own work.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(753, 497);
  auto* text = new QLabel("Quorvel", &window);
  text->adjustSize();
  window.show();
  return application.exec();
}
