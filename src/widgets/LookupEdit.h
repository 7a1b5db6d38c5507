// TRxLookupEdit: a frameless one-line box with a drop-down button, over the
// rows of a data source's table. It keeps no cursor and no copy of the rows:
// the table's current row is the selection, and every pick moves the table.
//
// The box follows the table: whenever the table's cursor moves or its view is
// rebuilt onto a current row, the text becomes that row's display text and the
// key value that row's key. Text typed into the closed box therefore stays only
// until the table next moves. Setting the key value is the one move that does
// not rewrite the text on its own (see SetKeyValue).
//
// A source bound here must stay alive while bound, except that the control
// and the source may be destroyed in either order.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <string>
#include <string_view>

#include "data/DataSource.h"
#include "widgets/LookupRows.h"

class QLineEdit;

namespace widgets {

class LookupPopup;

class TRxLookupEdit : public QWidget {
  Q_OBJECT

 public:
  // The name becomes the object name. Defaults: no source, empty text and key,
  // the palette's text colour.
  explicit TRxLookupEdit(const QString& name, QWidget* parent = nullptr);
  ~TRxLookupEdit() override;

  // The rows offered: the current view of the source's table, in its order.
  data::TDataSource* LookupSource() const { return rows_.Source(); }
  void SetLookupSource(data::TDataSource* source);
  // The field each row shows, in the box and in the list.
  const std::string& LookupDisplay() const { return rows_.DisplayField(); }
  void SetLookupDisplay(std::string fieldName);
  // The key field: a row's key is its value as text (NumberText for a number).
  const std::string& LookupField() const { return rows_.KeyField(); }
  void SetLookupField(std::string fieldName);

  QString Text() const;
  void SetText(const QString& text);

  const std::string& KeyValue() const { return keyValue_; }
  // The key of the table's current row (see LookupRows::KeyAt); empty in an empty view.
  std::string CurrentKey() const;
  // Keeps the cursor when the current row's key is the given text; otherwise
  // moves to the first row whose key names the same value or, when none does,
  // to the first row (nothing moves in an empty view). The text becomes the
  // matched row's display text; without a match it stays as it was.
  void SetKeyValue(std::string_view key);

  // The colour of the text in the box and in the list; invalid means the palette's.
  QColor TextColor() const;
  void SetTextColor(const QColor& color);

  // The drop-down list: opened by the button, by Alt+Down or from here.
  bool ListVisible() const;
  void DropDown();
  void CloseUp();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QRect ButtonRect() const;
  void FollowCursor();
  // Makes the first row whose display text begins with prefix current, and
  // shows the rest of its text selected.
  void Locate(const QString& prefix);
  void TypedInList(const QString& text);
  void ErasedInList();

  LookupRows rows_;
  QLineEdit* edit_;
  LookupPopup* popup_;
  std::string keyValue_;
  QColor textColor_;
  int listenerId_ = 0;
  bool settingKey_ = false;
};

}  // namespace widgets
