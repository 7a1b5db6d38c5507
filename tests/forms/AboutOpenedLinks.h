// Stands in for the desktop while a test runs: records every target a link
// hands over instead of opening it.
#pragma once

#include <QString>
#include <QUrl>

#include <vector>

#include "widgets/HyperLink.h"

class OpenedLinks {
 public:
  OpenedLinks() : desktop_(widgets::TASLink::Opener()) {
    widgets::TASLink::Opener() = [this](const QUrl& url) { targets_.push_back(url.toString()); };
  }
  ~OpenedLinks() { widgets::TASLink::Opener() = desktop_; }
  OpenedLinks(const OpenedLinks&) = delete;
  OpenedLinks& operator=(const OpenedLinks&) = delete;

  const std::vector<QString>& Targets() const { return targets_; }

 private:
  widgets::TASLink::UrlOpener desktop_;
  std::vector<QString> targets_;
};
