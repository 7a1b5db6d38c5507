// A stock Qt program that only starts: exits 0 once Qt has started a
// platform, as Qt ends the process itself when none of those it tries can.
#include <QGuiApplication>

int main(int argc, char** argv) {
  const QGuiApplication application(argc, argv);
  return 0;
}
