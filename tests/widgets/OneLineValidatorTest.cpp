// A line edit kept to one line: breaks that come in become spaces, the cursor
// stays after what was inserted, and every other character stays as it came.
#include "widgets/OneLineValidator.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include "TestApplication.h"

namespace {

TEST(OneLineValidatorTest, BreaksComingInBecomeSpaces) {
  EnsureTestApplication();
  struct Case {
    const char16_t* inserted;
    const char16_t* held;
  };
  const Case cases[] = {
      {u"a\nb", u"a b"},
      {u"a\rb", u"a b"},
      {u"a\r\nb", u"a b"},
      {u"a\n\r\nb\r", u"a  b "},
      {u"a\u2028b\u2029c", u"a b c"},
      {u"\r\n", u" "},
      {u"a\tb\x01\x0b\x0c", u"a\tb\x01\x0b\x0c"},  // not breaks
      {u"plain", u"plain"},
  };
  for (const Case& c : cases) {
    const QString inserted = QString::fromUtf16(c.inserted);
    SCOPED_TRACE(inserted.toUtf8().toPercentEncoding().toStdString());
    QLineEdit edit;
    edit.setValidator(new widgets::OneLineValidator(&edit));
    edit.setText("[]");
    edit.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(inserted);
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    const QString held = QString::fromUtf16(c.held);
    EXPECT_EQ(edit.text(), "[" + held + "]");
    EXPECT_EQ(edit.cursorPosition(), 1 + held.size());
  }
}

}  // namespace
