// The one QApplication that widget tests need, made on first use and kept
// for the whole test program.
#pragma once

#include <QApplication>

inline void EnsureQtApplication() {
  static int argc = 1;
  static char name[] = "quorvel_widgets_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}
