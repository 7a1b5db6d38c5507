#include "widgets/HyperLink.h"

#include <QDesktopServices>
#include <QEnterEvent>

#include "core/HandlerGuard.h"

namespace widgets {
namespace {

QString SchemeText(LinkScheme type) {
  switch (type) {
    case LinkScheme::utHttp:
      return QStringLiteral("http://");
    case LinkScheme::utMailto:
      break;
  }
  return QStringLiteral("mailto:");
}

}  // namespace

TASLink::UrlOpener& TASLink::Opener() {
  // Whether the desktop could open the target is not reported.
  static UrlOpener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
  return opener;
}

TASLink::TASLink(const QString& name, QWidget* parent) : TLabel(name, parent) {
  SetTransparent(true);
  // A target is shown as it is; an "&" in an address marks no access letter.
  SetShowAccelChar(false);
  setCursor(Qt::PointingHandCursor);
  SetClickable(ClickRole::Link);
  connect(this, &TLabel::clicked, this, core::Guarded(this, &TASLink::Click));
}

QString TASLink::Target() const { return urlTypeAdd_ ? SchemeText(urlType_) + Caption() : Caption(); }

void TASLink::enterEvent(QEnterEvent* event) {
  colorOutside_ = TextColor();
  SetTextColor(linkColor_);
  TLabel::enterEvent(event);
}

void TASLink::leaveEvent(QEvent* event) {
  SetTextColor(colorOutside_);
  TLabel::leaveEvent(event);
}

void TASLink::Click() {
  if (!urlEnabled_ || Caption().isEmpty()) return;
  Opener()(QUrl(Target()));
  update();
}

}  // namespace widgets
