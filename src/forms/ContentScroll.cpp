#include "forms/ContentScroll.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include "core/HandlerGuard.h"
#include "widgets/FocusFrame.h"

namespace forms {
namespace {

// A scroll area with room round its view for the view's focus ring.
class RingedScrollArea : public QScrollArea {
 public:
  RingedScrollArea() { setViewportMargins(kRing, kRing, kRing, kRing); }
  static constexpr int kRing = widgets::FocusFrame::kWidth;
};

class ContentScroll : public QObject {
 public:
  ContentScroll(QWidget& content, QSize needed) : QObject(&content), content_(content), needed_(needed) {
    content.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &content_ && event->type() == QEvent::Resize && !wrapped_ &&
        content_.size() != content_.size().expandedTo(needed_)) {
      core::CallGuarded([this] { Wrap(); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void Wrap() {
    QWidget* window = content_.window();
    const QPointer<QWidget> focus = window->focusWidget();
    wrapped_ = true;
    area_ = new RingedScrollArea;
    area_->setObjectName(QStringLiteral("ContentScroll"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setWidgetResizable(true);
    TakeKeys();
    if (content_.isWindow()) {
      MoveControlsOntoPage();
    } else {
      // The layout hands back the item that held the content, now the caller's.
      delete content_.parentWidget()->layout()->replaceWidget(&content_, area_);
      content_.setMinimumSize(needed_);
      area_->setWidget(&content_);
    }
    // Now, not when the layout would show it from the event loop: the splash paints before that runs.
    area_->show();
    if (focus != nullptr && window->focusWidget() != focus) focus->setFocus(Qt::OtherFocusReason);
    // Ends with this object, which may go before the area as the window closes.
    connect(qApp, &QApplication::focusChanged, this, core::Guarded(this, &ContentScroll::FocusChanged));
  }

  // The content's last Tab stop, where the arrow and page keys scroll it, so
  // that the texts that take no focus can be brought into view from the
  // keyboard too: the view is the stop, and the scroll area, its focus proxy,
  // takes the focus and the keys for it.
  void TakeKeys() {
    QWidget* stop = area_->viewport();
    stop->setObjectName(QStringLiteral("ContentScrollKeys"));
    stop->setFocusPolicy(Qt::TabFocus);
    widgets::FocusFrame::Attach(*stop);
  }

  void FocusChanged(QWidget*, QWidget* now) {
    if (area_ == nullptr || area_->widget() == nullptr || now == nullptr) return;
    if (area_->widget()->isAncestorOf(now)) area_->ensureWidgetVisible(now);
  }

  // Each control keeps its place, its stacking and whether it was hidden.
  void MoveControlsOntoPage() {
    auto* page = new QWidget;
    page->setObjectName(content_.objectName() + QStringLiteral("Page"));
    page->setMinimumSize(needed_);
    auto* stack = new QVBoxLayout(&content_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(area_);
    area_->setWidget(page);
    const QObjectList children = content_.children();
    for (QObject* child : children) {
      auto* control = qobject_cast<QWidget*>(child);
      if (control == nullptr || control == area_ || control->isWindow()) continue;
      const bool hidden = control->isHidden();
      const QRect place = control->geometry();
      control->setParent(page);
      control->setGeometry(place);
      control->setVisible(!hidden);
    }
  }

  QWidget& content_;
  const QSize needed_;
  QPointer<QScrollArea> area_;
  bool wrapped_ = false;
};

}  // namespace

void ScrollWhenCut(QWidget& content, QSize needed) { new ContentScroll(content, needed); }

}  // namespace forms
