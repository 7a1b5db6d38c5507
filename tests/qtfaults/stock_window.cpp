// A stock Qt window, none of the program's code, for the faults of Qt 6.4
// that show only on a desktop (qt_faults_desktop.py): a label, a group of
// labels, a line edit and a table. The scene named by the one argument
// repeats its change every fifth of a second, so that a listener that comes
// late still hears it: "rename" gives the label a new name and description,
// "hide" hides and shows the group in turn; "still" changes nothing.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const char* scene = argc > 1 ? argv[1] : "";
  if (std::strcmp(scene, "rename") != 0 && std::strcmp(scene, "hide") != 0 && std::strcmp(scene, "still") != 0) {
    std::fputs("usage: stock_window rename|hide|still\n", stderr);
    return 2;
  }
  // A main window, so that a reader takes it for one (a frame).
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Stock window"));
  auto* content = new QWidget;
  window.setCentralWidget(content);
  auto* layout = new QVBoxLayout(content);
  auto* label = new QLabel(QStringLiteral("Name 0"));
  layout->addWidget(label);
  auto* group = new QGroupBox(QStringLiteral("Group"));
  auto* inside = new QVBoxLayout(group);
  inside->addWidget(new QLabel(QStringLiteral("Inside 1")));
  inside->addWidget(new QLabel(QStringLiteral("Inside 2")));
  layout->addWidget(group);
  layout->addWidget(new QLineEdit(QStringLiteral("Some text")));
  QStandardItemModel model(3, 1);
  for (int row = 0; row < model.rowCount(); ++row) model.setItem(row, new QStandardItem(QString::number(row)));
  auto* table = new QTableView;
  table->setModel(&model);
  layout->addWidget(table);
  window.show();

  int changes = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++changes;
    if (std::strcmp(scene, "rename") == 0) {
      label->setText(QStringLiteral("Name %1").arg(changes));
      label->setAccessibleDescription(QStringLiteral("Description %1").arg(changes));
    }
    if (std::strcmp(scene, "hide") == 0) group->setVisible(!group->isVisible());
  });
  timer.start(200);
  return application.exec();
}
