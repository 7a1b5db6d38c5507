// Search texts beyond ordinary words, typed or pasted into the search box: very
// long texts, control characters, characters that Windows-1252 lacks and line
// breaks, which become spaces as they enter the box. Nothing may fail, and each
// result is what the search rules give:
// words split at spaces only, trimmed of bytes 0 to 32, matched with bit 5
// folded (so a control character equals the character 32 above it).
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>

#include "MainWindowFixture.h"

namespace {

constexpr int kAllFoods = 7907;

class MainSearchInputTest : public MainWindowTest {
 protected:
  // Puts the text in the box the way Ctrl+V does, and presses Enter. The box
  // holds what was pasted, or `shown` where that differs.
  void Paste(const QString& text, const QString& shown = {}) const {
    auto* box = Find<QLineEdit>("Edit1");
    box->clear();
    box->setFocus();
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(box->text(), shown.isNull() ? text : shown);
    QTest::keyClick(box, Qt::Key_Return);
  }

  // Drops the text onto the box, as from another program, and presses Enter.
  void Drop(const QString& text) const {
    auto* box = Find<QLineEdit>("Edit1");
    box->clear();
    box->setFocus();
    QMimeData dragged;
    dragged.setText(text);
    const QPointF at = box->rect().center();
    // The drop goes only to the control the drag entered.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &enter);
    QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &drop);
    QTest::keyClick(box, Qt::Key_Return);
  }

  void ExpectEveryFood() const {
    EXPECT_EQ(ItemCount(), "7907 Items Found");
    EXPECT_EQ(Grid()->model()->rowCount(), kAllFoods);
    EXPECT_FALSE(Foods().Filtered());
  }
  void ExpectNoFood() const {
    EXPECT_EQ(ItemCount(), "0 Items Found");
    EXPECT_EQ(Grid()->model()->rowCount(), 0);
  }
};

TEST_F(MainSearchInputTest, TenThousandCharacters) {
  Search("apple");
  const std::vector<QString> apples = ListedFoods();
  ASSERT_FALSE(apples.empty());

  // 1,667 copies of one word find what the word finds alone.
  Paste(QString("apple ").repeated(1667).left(10000));
  EXPECT_EQ(ListedFoods(), apples);

  // One word longer than every description.
  Paste(QString(10000, 'a'));
  ExpectNoFood();

  Paste(QString(10000, ' '));
  ExpectEveryFood();
}

TEST_F(MainSearchInputTest, OnlyControlCharactersShowEveryFood) {
  Search("apple");
  Paste(QString::fromLatin1("\x01\x02\t\x1b\x1f"));
  ExpectEveryFood();

  Search("apple");
  Paste(QString::fromLatin1(" \t \x01 "));
  ExpectEveryFood();
}

TEST_F(MainSearchInputTest, AControlCharacterStaysInsideItsWord) {
  // 0x0C folds to the comma 0x2C: "watermelon<0x0C>" is "watermelon,".
  Paste(QString::fromLatin1("watermelon\x0c raw"));
  EXPECT_EQ(ListedFoods(), std::vector<QString>{"Watermelon, raw"});
  EXPECT_EQ(ItemCount(), "1 Items Found");

  // A tab does not separate words: "watermelon<tab>raw" is one word, and 0x09
  // folds to ')', which no description has there.
  Paste(QString::fromLatin1("watermelon\traw"));
  ExpectNoFood();
}

// A line break pasted or dropped into the one-line box shows as a space and is
// searched as one: what the box shows is what is searched.
TEST_F(MainSearchInputTest, PastedLineBreaksAreSpaces) {
  Search("apple raw");
  const std::vector<QString> apples = ListedFoods();
  ASSERT_EQ(apples.size(), 17u);

  const char16_t* const breaks[] = {u"\n", u"\r", u"\r\n", u"\u2028", u"\u2029"};
  for (const char16_t* lineBreak : breaks) {
    const QString text = "apple" + QString::fromUtf16(lineBreak) + "raw";
    SCOPED_TRACE(QString(text).toUtf8().toPercentEncoding().toStdString());
    Paste(text, "apple raw");
    EXPECT_TRUE(ListedFoods() == apples);
    Drop(text);
    EXPECT_EQ(Find<QLineEdit>("Edit1")->text(), "apple raw");
    EXPECT_TRUE(ListedFoods() == apples);
  }

  // A copied line with its line break: the break becomes a space and is trimmed.
  Paste("watermelon raw\r\n", "watermelon raw ");
  EXPECT_EQ(ListedFoods(), std::vector<QString>{"Watermelon, raw"});
  Paste("\nwatermelon\n\nraw\n", " watermelon  raw ");
  EXPECT_EQ(ListedFoods(), std::vector<QString>{"Watermelon, raw"});
}

TEST_F(MainSearchInputTest, CharactersOutsideWindows1252FindNothing) {
  const char* const texts[] = {
      "\xF0\x9F\x8D\x89",             // an emoji, outside the BMP
      "watermelon \xF0\x9F\x8D\x89",  // beside a word that alone finds a food
      "watermelon \xC4\x80",          // U+0100, just past Latin-1
      "raw \xE2\x80\x8B",             // a zero-width space, which is not a space
      "\xEF\xBF\xBD",                 // the replacement character
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Paste(QString::fromUtf8(text));
    ExpectNoFood();
  }
  // A lone surrogate half, which no encoding holds.
  Paste(QString(QChar(0xD83C)) + "raw");
  ExpectNoFood();
}

}  // namespace
