// The one TApplication of an app-layer test program, made on first use, with
// a recorder in place of the message boxes so that no modal box blocks.
#pragma once

#include <vector>

#include "app/Application.h"
#include "app/MessageBox.h"

class RecordedMessageBoxes {
 public:
  RecordedMessageBoxes() {
    if (QCoreApplication::instance() == nullptr) new app::TApplication("quorvel");
    app::Application().SetMessageBoxHook([this](const app::MessageBoxRequest& box) { boxes_.push_back(box); });
  }
  ~RecordedMessageBoxes() { app::Application().SetMessageBoxHook({}); }

  const std::vector<app::MessageBoxRequest>& Boxes() const { return boxes_; }

 private:
  std::vector<app::MessageBoxRequest> boxes_;
};
