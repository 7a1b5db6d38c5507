// A stock Qt window, none of the program's code, for the faults of Qt 6.4
// that show only on a desktop (qt_faults_desktop.py): a label, a group of
// labels, a line edit and a table. The scene named by the one argument
// repeats its change every fifth of a second, so that a listener that comes
// late still hears it: "rename" gives the label a new name and description,
// "hide" hides and shows the group in turn and has the label report a change
// of its shown state; "still" changes nothing. "screen"
// prints the screen the program was started on and the one Qt takes the
// window for before it is shown, by their sizes; "paint" shows a bare label
// instead, and prints "painted" once its first paint is done, and ends;
// "moved" shows a bare label moved to 400,300 as it is first shown, and prints
// its X window and where Qt maps its origin to, every fifth of a second;
// "menu" gives the main window an Alt+F shortcut that drops a menu, and prints
// "menu shown" and "menu hidden" as the menu opens and closes.
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>

namespace {

// Prints "painted" and ends the program once the first paint of the widget it
// watches is done and the event loop runs again.
class FirstPaint : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        std::puts("painted");
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

// A window without a frame of the window manager's, as the program's are,
// that moves itself as it is first shown: after Qt made its native window,
// before the window is mapped.
class MovedAsShown : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void showEvent(QShowEvent* event) override {
    if (!moved_) {
      moved_ = true;
      move(400, 300);
    }
    QLabel::showEvent(event);
  }

 private:
  bool moved_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const char* scene = argc > 1 ? argv[1] : "";
  const bool known = std::strcmp(scene, "rename") == 0 || std::strcmp(scene, "hide") == 0 ||
                     std::strcmp(scene, "still") == 0 || std::strcmp(scene, "screen") == 0 ||
                     std::strcmp(scene, "paint") == 0 || std::strcmp(scene, "moved") == 0 ||
                     std::strcmp(scene, "menu") == 0;
  if (!known) {
    std::fputs("usage: stock_window rename|hide|still|screen|paint|moved|menu\n", stderr);
    return 2;
  }
  if (std::strcmp(scene, "paint") == 0) {
    // A window of one label: one with more opens more descriptors before it paints.
    QLabel alone(QStringLiteral("Painted"));
    FirstPaint firstPaint;
    alone.installEventFilter(&firstPaint);
    alone.show();
    return application.exec();
  }
  if (std::strcmp(scene, "moved") == 0) {
    MovedAsShown moved(QStringLiteral("Moved"));
    moved.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    moved.resize(300, 200);
    moved.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const QPoint origin = moved.mapToGlobal(QPoint(0, 0));
      std::printf("window %llu, its origin mapped to %d,%d\n", static_cast<unsigned long long>(moved.winId()),
                  origin.x(), origin.y());
      std::fflush(stdout);
    });
    timer.start(200);
    return application.exec();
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
  if (std::strcmp(scene, "screen") == 0) {
    // Larger than the small screen of qt_faults_desktop.py's display of two,
    // so that its middle lies beyond it.
    window.resize(640, 480);
    const QSize started = QGuiApplication::primaryScreen()->size();
    const QSize taken = window.screen()->size();
    std::printf("started on %dx%d, a window not yet shown on %dx%d\n", started.width(), started.height(), taken.width(),
                taken.height());
    return 0;
  }
  if (std::strcmp(scene, "menu") == 0) {
    // As the program's tool bar drops its menus: a shortcut of the window pops one up.
    auto* menu = new QMenu(&window);
    menu->addAction(QStringLiteral("Open"));
    QObject::connect(menu, &QMenu::aboutToShow, [] {
      std::puts("menu shown");
      std::fflush(stdout);
    });
    QObject::connect(menu, &QMenu::aboutToHide, [] {
      std::puts("menu hidden");
      std::fflush(stdout);
    });
    auto* drop = new QAction(&window);
    drop->setShortcut(QKeySequence(QStringLiteral("Alt+F")));
    window.addAction(drop);
    QObject::connect(drop, &QAction::triggered, [&] { menu->popup(window.mapToGlobal(QPoint(10, 10))); });
  }
  window.show();

  int changes = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    ++changes;
    if (std::strcmp(scene, "rename") == 0) {
      label->setText(QStringLiteral("Name %1").arg(changes));
      label->setAccessibleDescription(QStringLiteral("Description %1").arg(changes));
    }
    if (std::strcmp(scene, "hide") == 0) {
      group->setVisible(!group->isVisible());
      // As a control covered or uncovered by another tells it.
      QAccessible::State shown;
      shown.invisible = true;
      QAccessibleStateChangeEvent change(label, shown);
      QAccessible::updateAccessibility(&change);
    }
  });
  timer.start(200);
  return application.exec();
}
