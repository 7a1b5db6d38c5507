#include "forms/main.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <algorithm>
#include <optional>

#include "app/Application.h"
#include "codepage/Windows1252.h"
#include "forms/ScreenCentre.h"
#include "forms/about.h"
#include "label/NutrientRows.h"
#include "search/SearchWords.h"
#include "widgets/CtrlTab.h"
#include "widgets/DBGrid.h"
#include "widgets/KeyPressChar.h"
#include "widgets/Label.h"
#include "widgets/LookupEdit.h"
#include "widgets/Panel.h"
#include "widgets/StatusBar.h"
#include "widgets/WindowRole.h"

namespace {

// The row of the calories, which the serving box tells a reader.
constexpr std::size_t kCaloriesRow = [] {
  std::size_t row = 0;
  while (row < label::kNutrientRowCount && label::kNutrientRows[row].unit != label::Unit::Kcal) ++row;
  return row;
}();
static_assert(kCaloriesRow < label::kNutrientRowCount, "the label has a calories row");

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent),
      labelValues_(tables_.ClientDataSet1, tables_.ClientDataSet2gm_wt),
      ClientDataSet1DES_(tables_.ClientDataSet1.FieldByName("DES_")) {
  widgets::DeclareWindowRole(*this, QAccessible::Window);
  labelValues_.BindDisplayTexts(tables_.ClientDataSet1, tables_.ClientDataSet2gm_wt);
  CreateControls();
  forms::CentreOnScreen(*this);
  BindHandlers();
  // As for any window, an error in the create handler goes to the error box and creation goes on.
  app::Application().CallHandler([this] { FormCreate(this); });
}

TForm1::~TForm1() {
  FormDestroy(this);
  // The controls listen to the tables, so they go first.
  delete clientArea_;
}

void TForm1::BindHandlers() {
  data::TClientDataSet& food = tables_.ClientDataSet1;
  food.AfterOpen = [this](data::TClientDataSet& dataSet) { ClientDataSet1AfterOpen(dataSet); };
  food.AfterScroll = [this](data::TClientDataSet& dataSet) { ClientDataSet1AfterScroll(dataSet); };
  food.OnFilterRecord = [this](data::TClientDataSet& dataSet, bool& accept) {
    ClientDataSet1FilterRecord(dataSet, accept);
  };
  // The table calls this inside its handler, so the error is the current exception.
  food.OnHandlerError = [](const std::exception&) { app::Application().ShowException(std::current_exception()); };
  tables_.ClientDataSet2.AfterScroll = [this](data::TClientDataSet& dataSet) { ClientDataSet2AfterScroll(dataSet); };
  Edit1->installEventFilter(this);
}

void TForm1::LoadFoodData() { tables_.LoadFoodData(); }

void TForm1::BuildIndexes() { tables_.BuildIndexes(); }

void TForm1::FormCreate(QObject*) { SearchWords = std::make_unique<std::vector<std::string>>(); }

void TForm1::FormDestroy(QObject*) { SearchWords.reset(); }

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shownBefore_) return;
  shownBefore_ = true;
  // The first control of the tab order that can take the focus.
  if (!RxLookupEdit1->isHidden()) {
    RxLookupEdit1->setFocus(Qt::ActiveWindowFocusReason);
  } else {
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    const auto& press = *static_cast<QKeyEvent*>(event);
    if (std::optional<QChar> key = widgets::KeyPressChar(press)) {
      // A held Enter repeats while the list already shows this text's search:
      // running it again would only queue long searches behind each other.
      if (*key == u'\r' && press.isAutoRepeat() && shownSearch_ == Edit1->text()) return true;
      Edit1KeyPress(Edit1, *key);
      if (key->isNull()) return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // Reaches here from any control that leaves the key unused, the food list included.
  if (const std::optional<bool> forward = widgets::CtrlTabDirection(*event)) {
    focusNextPrevChild(*forward);
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm1::Exit1Click(QObject*) { close(); }

void TForm1::About1Click(QObject*) { ShowAboutBox(this); }

void TForm1::SpeedButton1Click(QObject*) { pnlVitamins->hide(); }

void TForm1::SpeedButton2Click(QObject*) {
  if (!vitaminRowsMade_) {
    vitaminRowsMade_ = true;
    MakeVitaminRows();
    // The values of the food and measure shown, as UpdateLabel last wrote the others.
    if (tables_.ClientDataSet1.Active() && tables_.ClientDataSet2.Active()) UpdateLabel();
  }
  pnlVitamins->show();
}

void TForm1::UpdateLabel() {
  const label::LabelTexts texts = labelValues_.Compute();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    widgets::TLabel* control = labelValueControls_[i];
    // A control already showing its text is left alone, as a caption set to the text it has changes nothing.
    if (control == nullptr || texts[i] == shownTexts_[i]) continue;
    control->SetCaption(QString::fromStdString(texts[i]));
    shownTexts_[i] = texts[i];
  }
  // The serving box describes itself by the calories of the serving, so that a
  // reader who changes the serving there hears the new calories at once.
  // Set only when new: each setting is announced, and a food move writes the label twice.
  const label::NutrientRow& calories = label::kNutrientRows[kCaloriesRow];
  const QString description = QString::fromLatin1(calories.caption.data(), qsizetype(calories.caption.size())) + u' ' +
                              QString::fromStdString(texts[kCaloriesRow]);
  if (RxLookupEdit1->accessibleDescription() != description) RxLookupEdit1->setAccessibleDescription(description);
}

void TForm1::ClientDataSet1AfterScroll(data::TClientDataSet&) {
  data::TClientDataSet& weights = tables_.ClientDataSet2;
  if (weights.Active()) UpdateLabel();
  if (weights.Active() && !weights.IsEmpty()) {
    RxLookupEdit1->show();
    RxLookupEdit1->SetText(codepage::FromWindows1252(tables_.ClientDataSet2msre_desc.AsStringView()));
    // NumberText of the current measure's gm_wt, by the selector's one rule for keys.
    RxLookupEdit1->SetKeyValue(RxLookupEdit1->CurrentKey());
  } else {
    RxLookupEdit1->hide();
    RxLookupEdit1->SetText(QStringLiteral("1 item"));
    RxLookupEdit1->SetKeyValue("100");
  }
}

void TForm1::ClientDataSet2AfterScroll(data::TClientDataSet&) {
  // The weight table opens before the food table: no label until there is a food.
  if (tables_.ClientDataSet1.Active()) UpdateLabel();
}

void TForm1::ClientDataSet1AfterOpen(data::TClientDataSet&) { ShowItemCount(); }

void TForm1::ShowItemCount() {
  const QString count = QString::number(tables_.ClientDataSet1.RecordCount()) + QStringLiteral(" Items Found");
  StatusBar1->SetPanelText(0, count);
  // The search box describes itself by the count, so that a reader hears the
  // number found where the focus stays after Enter; each setting is announced.
  Edit1->setAccessibleDescription(count);
}

void TForm1::Edit1KeyPress(QObject*, QChar& key) {
  if (key != u'\r') return;
  data::TClientDataSet& food = tables_.ClientDataSet1;
  // A text of nothing but spaces and control characters holds no word to look
  // for, so it shows every food, as an empty box does.
  if (search::IsBlankSearchText(Edit1->text().toStdString())) {
    food.SetFiltered(false);
  } else {
    ParseSearchWords();
    // Off and on again, so every row is tested against the new words.
    food.SetFiltered(false);
    food.SetFiltered(true);
  }
  shownSearch_ = Edit1->text();
  key = QChar();
  ShowItemCount();
}

void TForm1::ParseSearchWords() {
  const std::optional<std::string> text = codepage::ToWindows1252(Edit1->text());
  searchFindsNothing_ = !text.has_value();
  *SearchWords = text ? search::SplitSearchWords(*text) : std::vector<std::string>();
}

void TForm1::ClientDataSet1FilterRecord(data::TClientDataSet&, bool& accept) {
  if (searchFindsNothing_) {
    accept = false;
    return;
  }
  if (SearchWords->empty()) return;
  accept = search::DescriptionMatchesAll(ClientDataSet1DES_.AsStringView(), *SearchWords);
}

void TForm1::Panel4Resize(QObject*) {
  // Room for the vertical scroll bar; a grid narrower than that shows no column.
  DBGrid1->setColumnWidth(0, std::max(DBGrid1->width() - 20, 0));
}
