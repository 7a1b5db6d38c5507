// TASLink: a label that shows a link target as its text and hands the target
// to the desktop when clicked. It turns LinkColor under the mouse.
#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

#include <functional>

#include "widgets/Colors.h"
#include "widgets/Label.h"

class QEnterEvent;

namespace widgets {

// The scheme put before the caption when URLTypeAdd is on.
enum class LinkScheme { utHttp, utMailto };

class TASLink : public TLabel {
  Q_OBJECT

 public:
  // How a target reaches the desktop. Every link goes through this one hook,
  // so tests can replace it and watch the targets without starting a browser.
  using UrlOpener = std::function<void(const QUrl&)>;
  static UrlOpener& Opener();

  // Defaults: transparent, auto-sized, hand cursor, blue LinkColor, enabled,
  // "mailto:" put before the caption.
  explicit TASLink(const QString& name, QWidget* parent = nullptr);

  QColor LinkColor() const { return linkColor_; }
  void SetLinkColor(const QColor& color) { linkColor_ = color; }
  bool URLEnabled() const { return urlEnabled_; }
  void SetURLEnabled(bool enabled) { urlEnabled_ = enabled; }
  bool URLTypeAdd() const { return urlTypeAdd_; }
  void SetURLTypeAdd(bool add) { urlTypeAdd_ = add; }
  LinkScheme URLType() const { return urlType_; }
  void SetURLType(LinkScheme type) { urlType_ = type; }

  // What a click hands over: the caption, with the scheme before it when
  // URLTypeAdd is on.
  QString Target() const;

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void Click();

  QColor linkColor_ = clBlue;
  bool urlEnabled_ = true;
  bool urlTypeAdd_ = true;
  LinkScheme urlType_ = LinkScheme::utMailto;
  QColor colorOutside_;
};

}  // namespace widgets
