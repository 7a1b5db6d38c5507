// A line edit typed into for long keeps a bounded undo history: it is cut
// back, never past the latest edit, and a cut changes nothing the user sees
// or any listener hears.
#include "widgets/UndoBound.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <vector>

#include "TestApplication.h"

namespace {

struct EditState {
  QString text;
  int cursor;
  int selectionStart;
  QString selected;
  bool operator==(const EditState&) const = default;
};

EditState StateOf(const QLineEdit& edit) {
  return {edit.text(), edit.cursorPosition(), edit.selectionStart(), edit.selectedText()};
}

TEST(UndoBoundTest, ALongSessionKeepsARecentUndoAndNoMore) {
  EnsureTestApplication();
  struct Case {
    const char* name;
    // One round of typing, as the user's n-th.
    std::function<void(QLineEdit&, int)> round;
  };
  const Case cases[] = {
      {"searches typed over the whole text",
       [](QLineEdit& edit, int n) {
         edit.selectAll();
         QTest::keyClicks(&edit, QStringLiteral("apple %1").arg(n));
       }},
      {"words pasted at the end", [](QLineEdit& edit, int) { edit.insert(QStringLiteral(" raw apple")); }},
      {"a word typed over in the middle",
       [](QLineEdit& edit, int n) {
         edit.setSelection(std::min(6, static_cast<int>(edit.text().size())), 5);
         QTest::keyClicks(&edit, QStringLiteral("fig%1 ").arg(n % 10));
         if (n % 2 == 0) {
           QTest::keyClick(&edit, Qt::Key_Backspace);
           QTest::keyClick(&edit, Qt::Key_Space);
         }
       }},
      {"typing that leaves a selection",
       [](QLineEdit& edit, int n) {
         QTest::keyClicks(&edit, QStringLiteral("pears%1 ").arg(n % 10));
         edit.setSelection(static_cast<int>(edit.text().size()), -3);
       }},
  };
  // Enough rounds to change several times the characters a history keeps.
  constexpr int kRounds = 600;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLineEdit edit;
    widgets::BoundUndoHistory(edit);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    std::vector<QString> shown{edit.text()};
    QObject::connect(&edit, &QLineEdit::textChanged, [&](const QString& text) { shown.push_back(text); });

    for (int n = 0; n < kRounds; ++n) {
      c.round(edit, n);
      const EditState before = StateOf(edit);
      const auto heard = changes.count();
      QCoreApplication::processEvents();  // where a cut runs
      ASSERT_EQ(StateOf(edit), before) << "round " << n;
      ASSERT_EQ(changes.count(), heard) << "round " << n;
    }

    // Undo walks back through texts that were shown, latest first, and stops
    // well short of the session's start.
    const QString latest = edit.text();
    auto earlier = std::find(shown.rbegin(), shown.rend(), latest);
    ASSERT_TRUE(edit.isUndoAvailable());
    int undone = 0;
    while (edit.isUndoAvailable() && undone < 4 * kRounds) {
      QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
      ++undone;
      earlier = std::find(earlier, shown.rend(), edit.text());
      ASSERT_NE(earlier, shown.rend()) << "an undone text never shown: " << edit.text().toStdString();
    }
    EXPECT_LT(undone, kRounds);
    EXPECT_NE(edit.text(), shown.front());
    // And forward again to the text the session ended with.
    while (edit.isRedoAvailable()) QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(edit.text(), latest);
  }
}

}  // namespace
