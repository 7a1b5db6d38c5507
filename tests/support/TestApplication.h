// The one application object of a test program: the program's own
// QuorvelApplication, made on first use and kept for the whole program, so that
// events and signals reach the tested code as they do in the program.
#pragma once

#include <vector>

#include "app/Application.h"
#include "app/MessageBox.h"

inline app::QuorvelApplication& EnsureTestApplication() {
  if (QCoreApplication::instance() == nullptr) new app::QuorvelApplication("quorvel");
  return app::Application();
}

// Records the application's message boxes in place of showing them, so that no
// modal box blocks.
class RecordedMessageBoxes {
 public:
  RecordedMessageBoxes() {
    EnsureTestApplication().SetMessageBoxHook([this](const app::MessageBoxRequest& box) { boxes_.push_back(box); });
  }
  ~RecordedMessageBoxes() { app::Application().SetMessageBoxHook({}); }

  const std::vector<app::MessageBoxRequest>& Boxes() const { return boxes_; }

 private:
  std::vector<app::MessageBoxRequest> boxes_;
};
