// Every text the three windows and an error box show, measured against what
// is drawn behind it (the WCAG contrast ratio), under the default light
// palette, a dark one and a high-contrast one, each set before the windows
// are made and while they show. Texts on the fixed white cards keep the light
// scheme's colours; the parts drawn in system colours follow the palette.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>

#include "TestApplication.h"
#include "forms/about.h"
#include "forms/main.h"
#include "forms/splash.h"
#include "widgets/Colors.h"
#include "widgets/Contrast.h"
#include "widgets/DBGrid.h"
#include "widgets/GradientCaption.h"
#include "widgets/Label.h"
#include "widgets/StatusBar.h"

namespace {

// The qt6ct "darker" scheme, as a desktop with a dark theme hands it over.
QPalette DarkPalette() {
  constexpr widgets::SchemeColour kRoles[] = {
      {QPalette::WindowText, 0xffffff, 0x808080}, {QPalette::Button, 0x424245, 0x424245},
      {QPalette::Light, 0x979797, 0x979797},      {QPalette::Midlight, 0x5e5c5b, 0x5e5c5b},
      {QPalette::Dark, 0x302f2e, 0x302f2e},       {QPalette::Mid, 0x4a4947, 0x4a4947},
      {QPalette::Text, 0xffffff, 0x808080},       {QPalette::BrightText, 0xffffff, 0xffffff},
      {QPalette::ButtonText, 0xffffff, 0x808080}, {QPalette::Base, 0x3d3d3d, 0x3d3d3d},
      {QPalette::Window, 0x222020, 0x222020},     {QPalette::Shadow, 0xe7e4e0, 0xe7e4e0},
      {QPalette::Highlight, 0x12608a, 0x12608a},  {QPalette::HighlightedText, 0xf9f9f9, 0x808080},
  };
  return widgets::SchemeOf(kRoles);
}

// White on black, as a high-contrast desktop scheme for low vision.
QPalette HighContrastPalette() {
  QPalette contrast(Qt::white, Qt::black);
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase}) {
      contrast.setColor(group, role, Qt::black);
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      contrast.setColor(group, role, Qt::white);
    }
    contrast.setColor(group, QPalette::Highlight, QColor(0x1aebff));
    contrast.setColor(group, QPalette::HighlightedText, Qt::black);
  }
  return contrast;
}

// As qt6ct applies a scheme chosen while the program runs: to the
// application, then to every control, each told of a theme change first.
void ChangeAsQt6ctDoes(const QPalette& scheme) {
  QApplication::setPalette(scheme);
  for (QWidget* control : QApplication::allWidgets()) {
    QEvent themeChange(QEvent::ThemeChange);
    QApplication::sendEvent(control, &themeChange);
    control->setPalette(scheme);
  }
}

double Contrast(const QColor& a, const QColor& b) { return widgets::ContrastRatio(a, b); }

// A text as drawn: where, and in which colour (invalid: read from the picture).
struct DrawnText {
  std::string name;
  QRect where;  // in the window
  QColor ink;
  // Drawn over a gradient: measured against each colour along its top edge.
  bool overGradient = false;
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

// The colours along the top edge of a text drawn over a gradient.
QList<QColor> AlongTop(const QImage& picture, const QRect& where) {
  QList<QColor> colours;
  const QRect inside = where.intersected(picture.rect());
  for (int x = inside.left(); x <= inside.right(); ++x) {
    const QColor colour = QColor::fromRgb(picture.pixel(x, inside.top()));
    if (!colours.contains(colour)) colours.append(colour);
  }
  return colours;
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
  // A window's own controls: an owned window (the about box) is another
  // picture. A disabled control's text is greyed on purpose.
  const auto shown = [&](const QWidget& control) {
    return control.window() == &window && control.isVisibleTo(&window) && control.isVisible() && control.isEnabled();
  };
  for (const auto* label : window.findChildren<widgets::TLabel*>()) {
    if (shown(*label) && !label->Caption().trimmed().isEmpty()) {
      texts.push_back({label->objectName().toStdString(), InWindow(*label, label->rect()), label->TextColor()});
    }
  }
  // Qt's own labels: the error box's texts.
  for (const auto* label : window.findChildren<QLabel*>()) {
    if (shown(*label) && !label->text().trimmed().isEmpty()) {
      texts.push_back({label->objectName().toStdString(), InWindow(*label, label->contentsRect()), {}});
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
      texts.push_back({"caption " + items[i].text.trimmed().toStdString(), InWindow(*caption, places[i]), {}, true});
    }
  }
  return texts;
}

// Each text's contrast with what is behind it, by window and text.
using Contrasts = std::map<std::string, double>;

void Measure(QWidget& window, const std::string& view, Contrasts& contrasts) {
  QApplication::processEvents();
  const QImage picture = window.grab().toImage();
  for (const DrawnText& text : TextsOf(window)) {
    const QList<QColor> behind =
        text.overGradient ? AlongTop(picture, text.where) : QList<QColor>{Behind(picture, text.where)};
    const QColor ink = text.ink.isValid() ? text.ink : InkOf(picture, text.where, behind.front());
    double least = std::numeric_limits<double>::infinity();
    for (const QColor& colour : behind) least = std::min(least, Contrast(ink, colour));
    contrasts[view + " " + text.name] = least;
  }
}

void MeasureActive(QWidget& window, const std::string& view, Contrasts& contrasts) {
  window.activateWindow();
  Measure(window, view, contrasts);
}

// The three windows and an error box, all open at once, as the program shows them.
class Windows {
 public:
  Windows() {
    splash.show();
    splash.BeginStage(1);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&splash));
    form.LoadFoodData();
    form.BuildIndexes();
    form.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.findChild<QLineEdit*>("Edit1")->setText(QStringLiteral("cheddar"));
    error.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&error));
  }

  // Everything they show, each page of them in turn; the main window also
  // while another window is active, its title bar inactive.
  Contrasts MeasureAll() {
    Contrasts contrasts;
    splash.BeginStage(1);
    MeasureActive(splash, "splash", contrasts);
    splash.EndStage(1);
    MeasureActive(splash, "splash", contrasts);

    QTest::mouseClick(form.findChild<QAbstractButton*>("SpeedButton1"), Qt::LeftButton);
    MeasureActive(form, "main", contrasts);
    QTest::mouseClick(form.findChild<QAbstractButton*>("SpeedButton2"), Qt::LeftButton);
    MeasureActive(form, "main vitamins", contrasts);

    MeasureActive(error, "error box", contrasts);

    TForm3 about(&form);
    about.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&about));
    for (const char* link : {"lAbout", "lCredits", "lFAQ", "lRevisions", "lDatabase", "lSuggestions"}) {
      QTest::mouseClick(about.findChild<widgets::TLabel*>(link), Qt::LeftButton);
      MeasureActive(about, std::string("about ") + link, contrasts);
    }
    if (QTest::qWaitFor([&] { return !form.isActiveWindow(); })) Measure(form, "main inactive", contrasts);
    return contrasts;
  }

  TForm2 splash;
  TForm1 form;
  QMessageBox error{QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("Quorvel.cds is damaged."),
                    QMessageBox::Ok};
};

Contrasts MeasureFresh() { return Windows().MeasureAll(); }

struct Scheme {
  const char* name;
  QPalette palette;
};

class ContrastTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The tables load "Quorvel.cds" from the working directory.
    ASSERT_EQ(::chdir(QUORVEL_BUILD_DIR "/bin"), 0) << "the built data is missing";
  }

  RecordedMessageBoxes boxes_;
};

// The texts the cards draw in fixed colours that read below the least
// contrast, kept as drawn: the heading in the light scheme's accent (large
// text, for which 3:1 suffices), a stage still waiting in silver, the chosen
// about page's green link on silver, the red pre-release mark. Under any
// scheme they read as under the default one.
bool KeptAsDrawn(const std::string& text) {
  for (const char* kept : {"Label1", "Label15", "Label16", "lPre", "lAbout lAbout"}) {
    if (text.ends_with(std::string(" ") + kept)) return true;
  }
  return false;
}

TEST_F(ContrastTest, EveryTextReadsUnderEachSchemeSetBeforeOrWhileTheWindowsShow) {
  const QPalette before = QApplication::palette();
  const Scheme schemes[] = {{"default", before}, {"dark", DarkPalette()}, {"high contrast", HighContrastPalette()}};
  std::map<std::string, Contrasts> fresh;
  for (const Scheme& scheme : schemes) {
    QApplication::setPalette(scheme.palette);
    fresh[scheme.name] = MeasureFresh();
  }
  // Changed while the windows show, each scheme in turn, then back: as Qt
  // hands a desktop's new scheme to the application, and as qt6ct does.
  const std::pair<const char*, void (*)(const QPalette&)> ways[] = {
      {"application", [](const QPalette& scheme) { QApplication::setPalette(scheme); }},
      {"qt6ct", ChangeAsQt6ctDoes},
  };
  std::map<std::string, Contrasts> live;
  for (const auto& [way, change] : ways) {
    QApplication::setPalette(before);
    Windows open;
    for (const Scheme& scheme : {schemes[1], schemes[2], schemes[0]}) {
      change(scheme.palette);
      live[std::string(scheme.name) + " by " + way] = open.MeasureAll();
    }
  }
  QApplication::setPalette(before);

  ASSERT_GT(fresh["default"].size(), 100u) << "the windows' texts were not found";
  for (const Scheme& scheme : schemes) {
    SCOPED_TRACE(scheme.name);
    std::ostringstream table;
    table << "text: set before, changed while shown as Qt does, as qt6ct does\n";
    bool unreadable = false;
    bool differs = false;
    for (const auto& [text, contrast] : fresh[scheme.name]) {
      table << text << ": " << contrast;
      for (const auto& [way, change] : ways) {
        const Contrasts& changedLive = live[std::string(scheme.name) + " by " + way];
        const auto changed = changedLive.find(text);
        const double liveContrast = changed == changedLive.end() ? 0 : changed->second;
        table << ", " << liveContrast;
        // A hundredth for the blending of a text's edge with its background.
        differs = differs || std::abs(liveContrast - contrast) > 0.01;
      }
      table << "\n";
      // The food list's current row is in the scheme's own selection colours.
      const QPalette& colours = scheme.palette;
      const double least =
          KeptAsDrawn(text) ? fresh["default"][text]
          : text.find("DBGrid1 row") != std::string::npos
              ? std::min(widgets::kReadableContrast,
                         Contrast(colours.color(QPalette::Highlight), colours.color(QPalette::HighlightedText)))
              : widgets::kReadableContrast;
      unreadable = unreadable || contrast < least - 0.01;
    }
    EXPECT_FALSE(unreadable) << table.str();
    EXPECT_FALSE(differs) << table.str();
    for (const auto& [way, change] : ways) {
      EXPECT_EQ(fresh[scheme.name].size(), live[std::string(scheme.name) + " by " + way].size()) << table.str();
    }
  }
}

}  // namespace
