// The two line edits of the main window (the search box and the serving
// selector's box) as a reader's text requests reach them: valid requests get
// Qt's answers; any other offsets are clamped to the text, answered at once,
// and nothing grows with a range beyond the text.
#include <QLineEdit>
#include <QTest>

#include <climits>
#include <utility>

#include "AccessibleTree.h"
#include "forms/MainWindowFixture.h"

namespace {

constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;
const QString kText = QStringLiteral("Apples, raw. With skin");  // 22 characters, two sentences
constexpr int kLength = 22;

class LineEditAccessibilityTest : public MainWindowTest {
 protected:
  // The search box, and the selector's box, each holding kText.
  std::vector<QLineEdit*> Edits() const {
    auto* search = Find<QLineEdit>("Edit1");
    auto* serving = Find("RxLookupEdit1")->findChild<QLineEdit*>();
    EXPECT_NE(serving, nullptr);
    for (QLineEdit* edit : {search, serving}) edit->setText(kText);
    return {search, serving};
  }
  static QAccessibleTextInterface* Text(QLineEdit* edit) { return Accessible(edit)->textInterface(); }
  static QAccessibleEditableTextInterface* Editable(QLineEdit* edit) {
    return Accessible(edit)->editableTextInterface();
  }

  AccessibleEvents events_;
};

struct Item {
  QString text;
  int start;
  int end;
  bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << '"' << item.text.toStdString() << "\" " << item.start << ".." << item.end;
}

enum class Where { At, Before, After };

Item Ask(const QAccessibleTextInterface& text, Where where, int offset, QAccessible::TextBoundaryType boundary,
         bool qtsOwn = false) {
  Item item{{}, -7, -7};
  switch (where) {
    case Where::At:
      item.text = qtsOwn ? text.QAccessibleTextInterface::textAtOffset(offset, boundary, &item.start, &item.end)
                         : text.textAtOffset(offset, boundary, &item.start, &item.end);
      break;
    case Where::Before:
      item.text = qtsOwn ? text.QAccessibleTextInterface::textBeforeOffset(offset, boundary, &item.start, &item.end)
                         : text.textBeforeOffset(offset, boundary, &item.start, &item.end);
      break;
    case Where::After:
      item.text = qtsOwn ? text.QAccessibleTextInterface::textAfterOffset(offset, boundary, &item.start, &item.end)
                         : text.textAfterOffset(offset, boundary, &item.start, &item.end);
      break;
  }
  return item;
}

TEST_F(LineEditAccessibilityTest, BothEditsHaveTheirTextInterfaces) {
  for (QLineEdit* edit : Edits()) {
    QAccessibleInterface* node = Accessible(edit);
    EXPECT_EQ(node->role(), QAccessible::EditableText);
    EXPECT_TRUE(node->state().editable);
    ASSERT_NE(node->textInterface(), nullptr);
    ASSERT_NE(node->editableTextInterface(), nullptr);
    EXPECT_EQ(node->text(QAccessible::Value), kText);
    EXPECT_EQ(node->textInterface()->characterCount(), kLength);
  }
  EXPECT_EQ(Accessible(Find("Edit1"))->text(QAccessible::Name), "Search:");
}

// Every valid offset gets the item Qt's own text interface gives, where
// Qt's answer ends at all (it loops for ever for an item after the last).
TEST_F(LineEditAccessibilityTest, ValidRequestsGetQtsAnswers) {
  for (QLineEdit* edit : Edits()) {
    const QAccessibleTextInterface& text = *Text(edit);
    for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                QAccessible::LineBoundary, QAccessible::NoBoundary}) {
      for (int offset = 0; offset <= kLength; ++offset) {
        SCOPED_TRACE(::testing::Message() << "boundary " << boundary << " offset " << offset);
        if (offset < kLength) {
          EXPECT_EQ(Ask(text, Where::At, offset, boundary), Ask(text, Where::At, offset, boundary, true));
        }
        EXPECT_EQ(Ask(text, Where::Before, offset, boundary), Ask(text, Where::Before, offset, boundary, true));
        const Item after = Ask(text, Where::After, offset, boundary);
        if (after.start >= 0 && after.start < kLength) {
          EXPECT_EQ(after, Ask(text, Where::After, offset, boundary, true));
        }
      }
    }
    EXPECT_EQ(text.text(4, 10), kText.mid(4, 6));
    EXPECT_FALSE(text.characterRect(0).isEmpty());
    EXPECT_LT(text.characterRect(0).left(), text.characterRect(1).left());
  }
}

// An offset outside the text is read as the nearest end (-1 is the end, -2
// the cursor, as readers use them); at the end there is an empty item, and
// nothing after the last.
TEST_F(LineEditAccessibilityTest, ItemsAroundOffsetsOutsideTheTextAreAnsweredAtOnce) {
  struct Case {
    Where where;
    int offset;
    QAccessible::TextBoundaryType boundary;
    int answeredAs;  // the offset whose answer it gets; or
    Item item;       // when answeredAs is kMin, this
  };
  const Item atEnd{{}, kLength, kLength};
  const Item none{{}, -1, -1};
  const Case cases[] = {
      {Where::At, kLength, QAccessible::WordBoundary, kMin, atEnd},
      {Where::At, kLength, QAccessible::SentenceBoundary, kMin, atEnd},
      {Where::At, -1, QAccessible::WordBoundary, kMin, atEnd},
      {Where::At, -1, QAccessible::SentenceBoundary, kMin, atEnd},
      {Where::At, kMax, QAccessible::WordBoundary, kMin, atEnd},
      {Where::At, kMax, QAccessible::LineBoundary, kMin, {kText, 0, kLength}},
      // A reader reads the line at the cursor, which is mostly at the end.
      {Where::At, kLength, QAccessible::LineBoundary, kMin, {kText, 0, kLength}},
      {Where::At, -1, QAccessible::LineBoundary, kMin, {kText, 0, kLength}},
      {Where::At, kMin, QAccessible::CharBoundary, 0, {}},
      {Where::At, -2, QAccessible::WordBoundary, 3, {}},  // the cursor
      {Where::Before, kMax, QAccessible::WordBoundary, kLength, {}},
      {Where::Before, kMax, QAccessible::SentenceBoundary, kLength, {}},
      {Where::Before, -1, QAccessible::CharBoundary, kLength, {}},
      {Where::Before, kMin, QAccessible::WordBoundary, kMin, none},
      {Where::After, kLength - 1, QAccessible::WordBoundary, kMin, atEnd},  // Qt's own never returns
      {Where::After, 13, QAccessible::SentenceBoundary, kMin, atEnd},
      {Where::After, kLength, QAccessible::WordBoundary, kMin, none},
      {Where::After, kMax, QAccessible::WordBoundary, kMin, none},
      {Where::After, -1, QAccessible::SentenceBoundary, kMin, none},
      {Where::After, kMin, QAccessible::WordBoundary, 0, {}},
  };
  for (QLineEdit* edit : Edits()) {
    edit->setCursorPosition(3);
    const QAccessibleTextInterface& text = *Text(edit);
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << static_cast<int>(c.where) << " offset " << c.offset << " boundary "
                                        << c.boundary);
      EXPECT_EQ(Ask(text, c.where, c.offset, c.boundary),
                c.answeredAs == kMin ? c.item : Ask(text, c.where, c.answeredAs, c.boundary, true));
    }
  }
}

// A reader splits the line it speaks into attribute runs (one per language)
// and speaks what the runs hold: a line edit's text is one run, which every
// character must be answered with, or the line is spoken short of its end.
TEST_F(LineEditAccessibilityTest, EveryCharacterIsInTheOneAttributeRun) {
  for (QLineEdit* edit : Edits()) {
    const QAccessibleTextInterface& text = *Text(edit);
    for (int offset = 0; offset < kLength; ++offset) {
      Item run{{}, -7, -7};
      run.text = text.attributes(offset, &run.start, &run.end);
      EXPECT_EQ(run, (Item{{}, 0, kLength})) << "at " << offset;
    }
  }
}

TEST_F(LineEditAccessibilityTest, RangesAndPlacesOutsideTheTextAreClamped) {
  for (QLineEdit* edit : Edits()) {
    QAccessibleTextInterface& text = *Text(edit);
    EXPECT_EQ(text.text(0, kMax), kText);
    EXPECT_EQ(text.text(kMin, kMax), kText);
    EXPECT_EQ(text.text(-5, 6), QStringLiteral("Apples"));
    EXPECT_EQ(text.text(kMax, kMax), QString());
    EXPECT_EQ(text.text(5, 2), QString());
    for (const int offset : {-1, kLength, kMax, kMin}) EXPECT_TRUE(text.characterRect(offset).isNull()) << offset;

    text.setSelection(0, kMin, kMax);
    EXPECT_EQ(edit->selectedText(), kText);
    text.setSelection(0, kMax, 18);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("skin"));
    text.setCursorPosition(kMax);
    EXPECT_EQ(edit->cursorPosition(), kLength);
    text.setCursorPosition(kMin);
    EXPECT_EQ(edit->cursorPosition(), 0);
    text.scrollToSubstring(kMin, kMax);
    EXPECT_EQ(edit->cursorPosition(), 0);
    int start = 0, end = 0;
    text.attributes(kMax, &start, &end);
    EXPECT_EQ(start, kLength);
    EXPECT_EQ(end, kLength);
    text.attributes(kMin, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, kLength);
  }
}

TEST_F(LineEditAccessibilityTest, EditsAtOffsetsOutsideTheTextStayWithinIt) {
  struct Case {
    const char* name;
    std::function<void(QAccessibleEditableTextInterface&)> edit;
    QString result;
  };
  const Case cases[] = {
      {"insert past the end", [](auto& e) { e.insertText(kMax, QStringLiteral("!")); }, kText + "!"},
      {"insert before the start", [](auto& e) { e.insertText(kMin, QStringLiteral("Red ")); }, "Red " + kText},
      {"insert at the cursor", [](auto& e) { e.insertText(-2, QStringLiteral("x")); }, kText + "x"},
      {"delete everything and more", [](auto& e) { e.deleteText(kMin, kMax); }, QString()},
      {"delete a reversed range", [](auto& e) { e.deleteText(kMax, 0); }, kText},
      {"replace to past the end", [](auto& e) { e.replaceText(6, kMax, QStringLiteral("!")); }, "Apples!"},
      {"replace a reversed range", [](auto& e) { e.replaceText(6, 0, QStringLiteral("!")); }, "Apples!" + kText.mid(6)},
      {"a line break becomes a space in the search box", [](auto& e) { e.insertText(0, QStringLiteral("a\nb ")); },
       "a b " + kText},
  };
  QLineEdit* search = Edits().front();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    search->setText(kText);
    search->setCursorPosition(kLength);
    c.edit(*Editable(search));
    EXPECT_EQ(search->text(), c.result);
  }
  // No more than the box holds, whatever comes.
  search->setText(kText);
  Editable(search)->insertText(kMax, QString(100000, u'x'));
  EXPECT_EQ(search->text().size(), search->maxLength());
  EXPECT_TRUE(search->text().startsWith(kText));
}

// What a reader is told of a text's changes: how many characters each removed and inserted.
class TextChangesHeard {
 public:
  TextChangesHeard() : previous_(QAccessible::installUpdateHandler(&Record)) { Heard().clear(); }
  ~TextChangesHeard() { QAccessible::installUpdateHandler(previous_); }
  TextChangesHeard(const TextChangesHeard&) = delete;
  TextChangesHeard& operator=(const TextChangesHeard&) = delete;

  static std::vector<std::pair<qsizetype, qsizetype>>& Heard() {
    static std::vector<std::pair<qsizetype, qsizetype>> heard;
    return heard;
  }

 private:
  static void Record(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextInserted) {
      Heard().emplace_back(0, static_cast<QAccessibleTextInsertEvent*>(event)->textInserted().size());
    } else if (event->type() == QAccessible::TextRemoved) {
      Heard().emplace_back(static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved().size(), 0);
    } else if (event->type() == QAccessible::TextUpdated) {
      const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
      Heard().emplace_back(update->textRemoved().size(), update->textInserted().size());
    }
  }

  QAccessible::UpdateHandler previous_;
};

// The search box's undo history is cut back after a long paste: a reader
// hears the paste and the next letter as they are, and nothing of the cut.
TEST_F(LineEditAccessibilityTest, CuttingTheUndoHistoryTellsAReaderNothing) {
  auto* search = Find<QLineEdit>("Edit1");
  search->setText(QStringLiteral("abc"));
  search->selectAll();
  const QString pasted(5000, u'p');
  TextChangesHeard changes;
  search->insert(pasted);
  QCoreApplication::processEvents();  // where the cut runs
  QTest::keyClick(search, Qt::Key_X);
  // "abc" removed, the paste inserted, the letter inserted.
  using Heard = std::vector<std::pair<qsizetype, qsizetype>>;
  EXPECT_EQ(TextChangesHeard::Heard(), (Heard{{3, 0}, {0, pasted.size()}, {0, 1}}));
  EXPECT_EQ(search->text(), pasted + u'x');
}

}  // namespace
