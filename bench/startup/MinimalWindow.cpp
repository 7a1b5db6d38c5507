// The yardstick for start-up: the least a Qt program does to show one empty window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.resize(753, 497);
  window.show();
  return application.exec();
}
