#include "widgets/LookupEdit.h"

#include <qdrawutil.h>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>

#include <algorithm>

#include "codepage/Windows1252.h"
#include "core/HandlerGuard.h"
#include "widgets/FocusFrame.h"
#include "widgets/LookupPopup.h"

namespace widgets {
namespace {

constexpr int kButtonWidth = 16;

// Selects from `from` to the end with the cursor at `from`, so that the box
// keeps the start of a measure in view (its amount) however long it is.
void SelectToEndFrom(QLineEdit& edit, int from) {
  const int length = static_cast<int>(edit.text().size());
  edit.setSelection(length, from - length);
}

// A text the program puts in the box shows from its start: a line edit leaves
// its cursor, and so its view, at the end of a new text. A box already showing
// that text from its start, unedited and with nothing selected, is left as it
// is: writing it again would change nothing but tell a reader of a change.
void ShowFromStart(QLineEdit& edit, const QString& text) {
  if (edit.text() == text && edit.cursorPosition() == 0 && !edit.hasSelectedText() && !edit.isModified() &&
      !edit.isUndoAvailable()) {
    return;
  }
  edit.setText(text);
  edit.setCursorPosition(0);
}

// A frameless line edit whose selection stays, and stays highlighted, when it
// loses the focus, and which shows the start of its text when the focus
// arrives from the keyboard.
class SelectionKeepingEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    // Tab selects the whole text with the cursor at its end; keep the selection, not the view.
    if (selectedText() == text() && cursorPosition() == text().size()) SelectToEndFrom(*this, 0);
  }

  void focusOutEvent(QFocusEvent* event) override {
    const int start = selectionStart();
    const int length = static_cast<int>(selectedText().size());
    const bool cursorAtStart = start >= 0 && cursorPosition() == start;
    QLineEdit::focusOutEvent(event);
    if (start < 0) return;
    if (cursorAtStart) {
      setSelection(start + length, -length);
    } else {
      setSelection(start, length);
    }
  }
};

}  // namespace

TRxLookupEdit::TRxLookupEdit(const QString& name, QWidget* parent)
    : QWidget(parent), edit_(new SelectionKeepingEdit(this)), popup_(new LookupPopup(rows_, this)) {
  setObjectName(name);
  edit_->setFrame(false);
  // The text starts at the top, level with the labels beside the box.
  edit_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
  setFocusPolicy(Qt::StrongFocus);
  // The edit's caret alone is too thin a mark of the focus.
  FocusFrame::Attach(*this);
  connect(popup_, &LookupPopup::typed, this, core::Guarded(this, &TRxLookupEdit::TypedInList));
  connect(popup_, &LookupPopup::erased, this, core::Guarded(this, &TRxLookupEdit::ErasedInList));
  connect(popup_, &LookupPopup::closed, this, qOverload<>(&QWidget::update));
}

// The list reads rows_, which would otherwise be gone before the children are.
TRxLookupEdit::~TRxLookupEdit() { delete popup_; }

void TRxLookupEdit::SetLookupSource(data::TDataSource* source) {
  if (rows_.Source() != nullptr) rows_.Source()->RemoveListener(listenerId_);
  rows_.SetSource(source);
  listenerId_ = 0;
  if (source == nullptr) return;
  // The source may outlive the control: the listener then finds it gone and does nothing.
  listenerId_ = source->AddListener([self = QPointer<TRxLookupEdit>(this)](data::DataEvent) {
    if (self) self->FollowCursor();
  });
}

void TRxLookupEdit::SetLookupDisplay(std::string fieldName) {
  rows_.SetDisplayField(std::move(fieldName));
  popup_->RowsChanged();
}

void TRxLookupEdit::SetLookupField(std::string fieldName) {
  rows_.SetKeyField(std::move(fieldName));
  popup_->RowsChanged();
}

QString TRxLookupEdit::Text() const { return edit_->text(); }
void TRxLookupEdit::SetText(const QString& text) { ShowFromStart(*edit_, text); }

QColor TRxLookupEdit::TextColor() const { return textColor_.isValid() ? textColor_ : palette().color(QPalette::Text); }

void TRxLookupEdit::SetTextColor(const QColor& color) {
  textColor_ = color;
  for (QWidget* widget : {static_cast<QWidget*>(edit_), static_cast<QWidget*>(popup_)}) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Text, TextColor());
    widget->setPalette(colours);
  }
}

std::string TRxLookupEdit::CurrentKey() const {
  const int current = rows_.Current();
  return current >= 0 ? rows_.KeyAt(current) : std::string();
}

void TRxLookupEdit::SetKeyValue(std::string_view key) {
  keyValue_ = key;
  const int current = rows_.Current();
  const int match = current >= 0 && rows_.KeyAt(current) == key ? current : rows_.FindKey(key);
  {
    // This move must not rewrite the text: without a match the text stays.
    const QScopedValueRollback<bool> quiet(settingKey_, true);
    rows_.MoveTo(match >= 0 ? match : 0);
  }
  if (match >= 0) ShowFromStart(*edit_, codepage::FromWindows1252(rows_.DisplayAt(match)));
  popup_->SetKeyValue(keyValue_);
  popup_->RowsChanged();
}

void TRxLookupEdit::FollowCursor() {
  if (settingKey_) return;
  if (const int current = rows_.Current(); current >= 0) {
    keyValue_ = rows_.KeyAt(current);
    ShowFromStart(*edit_, codepage::FromWindows1252(rows_.DisplayAt(current)));
    popup_->SetKeyValue(keyValue_);
  }
  popup_->RowsChanged();
}

bool TRxLookupEdit::ListVisible() const { return popup_->isVisible(); }

void TRxLookupEdit::DropDown() {
  if (ListVisible()) return;
  popup_->setFont(font());
  popup_->SetKeyValue(keyValue_);
  // Typing in the open list searches from the start of the text.
  SelectToEndFrom(*edit_, 0);
  popup_->DropDownAt(*this);
  update();
}

void TRxLookupEdit::CloseUp() { popup_->hide(); }

void TRxLookupEdit::Locate(const QString& prefix) {
  const int count = rows_.Count();
  for (int row = 0; row < count; ++row) {
    const QString text = codepage::FromWindows1252(rows_.DisplayAt(row));
    if (!text.startsWith(prefix, Qt::CaseInsensitive)) continue;
    rows_.MoveTo(row);
    // Already current, the row raised nothing, so its text is written here too.
    edit_->setText(text);
    SelectToEndFrom(*edit_, static_cast<int>(prefix.size()));
    return;
  }
}

void TRxLookupEdit::TypedInList(const QString& text) {
  const int typedUpTo = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
  Locate(edit_->text().left(typedUpTo) + text);
}

void TRxLookupEdit::ErasedInList() {
  // Takes the last typed character back: the found row stays, less of it counts as typed.
  const int typedUpTo = edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition();
  if (typedUpTo == 0) return;
  SelectToEndFrom(*edit_, typedUpTo - 1);
}

bool TRxLookupEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != edit_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers =
      key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return false;
  if (modifiers == Qt::AltModifier && key->key() == Qt::Key_Down) {
    DropDown();
    return true;
  }
  if (modifiers == Qt::NoModifier) {
    rows_.StepBy(key->key() == Qt::Key_Up ? -1 : 1);
    return true;
  }
  return false;
}

QRect TRxLookupEdit::ButtonRect() const { return QRect(width() - kButtonWidth, 0, kButtonWidth, height()); }

void TRxLookupEdit::resizeEvent(QResizeEvent* event) {
  edit_->setGeometry(0, 0, std::max(0, width() - kButtonWidth), height());
  QWidget::resizeEvent(event);
}

void TRxLookupEdit::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect button = ButtonRect();
  const bool down = ListVisible();
  qDrawWinButton(&painter, button, palette(), down, &palette().brush(QPalette::Button));
  // The arrow: a triangle 7 pixels wide and 4 high, nudged when the button is down.
  const QPoint centre = button.center() + (down ? QPoint(1, 1) : QPoint(0, 0));
  const QPoint tip(centre.x(), centre.y() + 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  painter.drawPolygon(QPolygon({tip + QPoint(-4, -4), tip + QPoint(4, -4), tip}));
}

void TRxLookupEdit::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !ButtonRect().contains(event->position().toPoint())) {
    QWidget::mousePressEvent(event);
    return;
  }
  edit_->setFocus(Qt::MouseFocusReason);
  DropDown();
}

void TRxLookupEdit::hideEvent(QHideEvent* event) {
  CloseUp();
  QWidget::hideEvent(event);
}

}  // namespace widgets
