// Every text the three windows show, under the default light palette and under
// a dark one, measured against what is drawn behind it (the WCAG contrast
// ratio): no text reads worse under the dark scheme than under the light one.
// Texts on the fixed white fills keep the light scheme's colours; the parts
// drawn wholly in system colours follow the dark palette.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

#include "TestApplication.h"
#include "forms/about.h"
#include "forms/main.h"
#include "forms/splash.h"
#include "widgets/DBGrid.h"
#include "widgets/GradientCaption.h"
#include "widgets/Label.h"
#include "widgets/StatusBar.h"

namespace {

// The qt6ct "darker" scheme, as a desktop with a dark theme hands it over.
QPalette DarkPalette() {
  struct Role {
    QPalette::ColorRole role;
    QRgb enabled;
    QRgb disabled;
  };
  constexpr Role kRoles[] = {
      {QPalette::WindowText, 0xffffff, 0x808080}, {QPalette::Button, 0x424245, 0x424245},
      {QPalette::Light, 0x979797, 0x979797},      {QPalette::Midlight, 0x5e5c5b, 0x5e5c5b},
      {QPalette::Dark, 0x302f2e, 0x302f2e},       {QPalette::Mid, 0x4a4947, 0x4a4947},
      {QPalette::Text, 0xffffff, 0x808080},       {QPalette::BrightText, 0xffffff, 0xffffff},
      {QPalette::ButtonText, 0xffffff, 0x808080}, {QPalette::Base, 0x3d3d3d, 0x3d3d3d},
      {QPalette::Window, 0x222020, 0x222020},     {QPalette::Shadow, 0xe7e4e0, 0xe7e4e0},
      {QPalette::Highlight, 0x12608a, 0x12608a},  {QPalette::HighlightedText, 0xf9f9f9, 0x808080},
  };
  QPalette dark;
  for (const Role& r : kRoles) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) dark.setColor(group, r.role, r.enabled);
    dark.setColor(QPalette::Disabled, r.role, r.disabled);
  }
  return dark;
}

double Luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text as drawn: where, and in which colour (invalid: read from the picture).
struct DrawnText {
  std::string name;
  QRect where;  // in the window
  QColor ink;
};

// What is behind a text: the colour most of its rectangle shows.
QColor Behind(const QImage& picture, const QRect& where) {
  std::unordered_map<QRgb, int> counts;
  const QRect inside = where.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y)];
  }
  const auto most = std::ranges::max_element(counts, {}, [](const auto& count) { return count.second; });
  return most == counts.end() ? QColor() : QColor::fromRgb(most->first);
}

// A text whose colour the control chooses itself: the pixel standing out most from the background.
QColor InkOf(const QImage& picture, const QRect& where, const QColor& background) {
  QColor ink = background;
  const QRect inside = where.intersected(picture.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor pixel = QColor::fromRgb(picture.pixel(x, y));
      if (Contrast(pixel, background) > Contrast(ink, background)) ink = pixel;
    }
  }
  return ink;
}

QRect InWindow(const QWidget& control, const QRect& rect) {
  return QRect(control.mapTo(control.window(), rect.topLeft()), rect.size());
}

// Every text the window shows now.
std::vector<DrawnText> TextsOf(const QWidget& window) {
  std::vector<DrawnText> texts;
  const auto shown = [&](const QWidget& control) { return control.isVisibleTo(&window) && control.isVisible(); };
  for (const auto* label : window.findChildren<widgets::TLabel*>()) {
    if (shown(*label) && !label->Caption().trimmed().isEmpty()) {
      texts.push_back({label->objectName().toStdString(), InWindow(*label, label->rect()), label->TextColor()});
    }
  }
  for (const auto* edit : window.findChildren<QLineEdit*>()) {
    if (shown(*edit) && !edit->text().isEmpty()) {
      const std::string owner = edit->objectName().isEmpty() ? edit->parentWidget()->objectName().toStdString()
                                                             : edit->objectName().toStdString();
      texts.push_back({owner, InWindow(*edit, edit->rect()), {}});
    }
  }
  for (const auto* button : window.findChildren<QAbstractButton*>()) {
    if (shown(*button) && !button->text().isEmpty()) {
      texts.push_back({button->objectName().toStdString(), InWindow(*button, button->rect()), {}});
    }
  }
  for (const auto* grid : window.findChildren<widgets::TDBGrid*>()) {
    if (!shown(*grid)) continue;
    const QHeaderView& header = *grid->horizontalHeader();
    texts.push_back({"DBGrid1 title", InWindow(header, header.rect()), {}});
    for (int row = 0; row < 3; ++row) {
      const QRect cell = grid->visualRect(grid->model()->index(row, 0));
      texts.push_back({"DBGrid1 row " + std::to_string(row), InWindow(*grid->viewport(), cell), {}});
    }
  }
  // The status bar is no class of Qt's meta-object system: found by its type.
  for (const auto* widget : window.findChildren<QWidget*>()) {
    const auto* bar = dynamic_cast<const widgets::TStatusBar*>(widget);
    if (bar != nullptr && shown(*bar)) {
      texts.push_back({"StatusBar1 panel 0", InWindow(*bar, QRect(0, 0, 160, bar->height())), {}});
    }
  }
  for (const auto* caption : window.findChildren<widgets::TRxGradientCaption*>()) {
    const QList<widgets::CaptionItem> items = caption->VisibleCaptions();
    const QList<QRect> places = caption->VisibleCaptionRects();
    for (qsizetype i = 0; i < items.size(); ++i) {
      texts.push_back({"caption " + items[i].text.trimmed().toStdString(), InWindow(*caption, places[i]),
                       items[i].color});
    }
  }
  return texts;
}

// Each text's contrast with what is behind it, by window and text.
using Contrasts = std::map<std::string, double>;

void Measure(QWidget& window, const std::string& view, Contrasts& contrasts) {
  window.activateWindow();
  QApplication::processEvents();
  const QImage picture = window.grab().toImage();
  for (const DrawnText& text : TextsOf(window)) {
    const QColor background = Behind(picture, text.where);
    const QColor ink = text.ink.isValid() ? text.ink : InkOf(picture, text.where, background);
    contrasts[view + " " + text.name] = Contrast(ink, background);
  }
}

// Everything the three windows show, each page of them in turn.
Contrasts MeasureAll() {
  Contrasts contrasts;
  {
    TForm2 splash;
    splash.show();
    splash.BeginStage(1);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&splash));
    Measure(splash, "splash", contrasts);
    splash.EndStage(1);
    Measure(splash, "splash", contrasts);
  }
  {
    TForm1 form;
    form.LoadFoodData();
    form.BuildIndexes();
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("cheddar"));
    Measure(form, "main", contrasts);
    QTest::mouseClick(form.findChild<QAbstractButton*>("SpeedButton2"), Qt::LeftButton);
    Measure(form, "main vitamins", contrasts);

    TForm3 about(&form);
    about.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
    for (const char* link : {"lAbout", "lCredits", "lFAQ", "lRevisions", "lDatabase", "lSuggestions"}) {
      QTest::mouseClick(about.findChild<widgets::TLabel*>(link), Qt::LeftButton);
      Measure(about, std::string("about ") + link, contrasts);
    }
  }
  return contrasts;
}

class ContrastTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The tables load "Quorvel.cds" from the working directory.
    ASSERT_EQ(::chdir(QUORVEL_BUILD_DIR "/bin"), 0) << "the built data is missing";
  }

  RecordedMessageBoxes boxes_;
};

TEST_F(ContrastTest, NoTextReadsWorseUnderADarkScheme) {
  const Contrasts light = MeasureAll();
  const QPalette before = QApplication::palette();
  QApplication::setPalette(DarkPalette());
  const Contrasts dark = MeasureAll();
  QApplication::setPalette(before);

  ASSERT_GT(light.size(), 100u) << "the windows' texts were not found";
  std::ostringstream table;
  table << "text: light, dark\n";
  bool worse = false;
  for (const auto& [text, lightContrast] : light) {
    const auto darkContrast = dark.find(text);
    ASSERT_NE(darkContrast, dark.end()) << text << " is not shown under the dark scheme";
    table << text << ": " << lightContrast << ", " << darkContrast->second << "\n";
    // A hundredth for the blending of a text's edge with its background.
    worse = worse || darkContrast->second < lightContrast - 0.01;
  }
  EXPECT_FALSE(worse) << table.str();
}

}  // namespace
