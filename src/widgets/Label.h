// TLabel: a text control in the manner of the layouts' labels. The text's
// top-left corner is the control's top-left corner (no margins); with AutoSize
// on the control takes its text's size and keeps its left edge, or its right
// edge when right-aligned. The text is drawn here rather than by QLabel so
// that size and position match the layouts to the pixel.
#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QTextLayout;

namespace widgets {

enum class TextAlignment { Left, Right, Center };
enum class TextLayout { Top, Center, Bottom };
// A label that acts on a click, and what a reader calls it then.
enum class ClickRole { No, Link, Button };

class TLabel : public QWidget {
  Q_OBJECT

 public:
  // The name becomes the object name. Defaults: auto-sized, left-aligned,
  // opaque in the parent's colour, "&" marking an access letter.
  explicit TLabel(const QString& name, QWidget* parent = nullptr);

  // Places the control; with AutoSize on it then takes its text's size.
  void SetBounds(int left, int top, int width, int height);

  const QString& Caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // The text colour; invalid (the default) means the palette's window text.
  QColor TextColor() const;
  void SetTextColor(const QColor& color);

  // Opaque labels fill their rectangle: with the background colour when one
  // is set, else with the parent's colour. Transparent ones fill nothing.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  QColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const QColor& color);

  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment);
  TextLayout Layout() const { return layout_; }
  void SetLayout(TextLayout layout);

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  // Breaks lines at word boundaries within the width; with AutoSize on only
  // the height follows the text.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  // "&x" shows x underlined and "&&" shows "&"; off, "&" is plain text.
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool show);

  // A clickable label is a stop of the Tab key, shows a focus frame while it
  // has the focus and clicks on Space or Enter, as a button does.
  ClickRole Clickable() const { return clickable_; }
  void SetClickable(ClickRole clickable);
  // What a click does: emits clicked.
  void PerformClick();

  // The controls this label names for a reader, as a caption names its value.
  QList<QWidget*> Labelled() const;
  void AddLabelled(QWidget* control);

  // The text's size as it would be drawn: wrapped at the current width when
  // WordWrap is on.
  QSize TextExtent() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Lays the caption out into layout; returns the height of its lines.
  qreal LayOut(QTextLayout& layout, qreal width, bool wrap) const;
  void AdjustBounds();

  QString caption_;
  QColor textColor_;
  QColor backgroundColor_;
  bool transparent_ = false;
  TextAlignment alignment_ = TextAlignment::Left;
  TextLayout layout_ = TextLayout::Top;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  bool pressed_ = false;
  ClickRole clickable_ = ClickRole::No;
  QList<QPointer<QWidget>> labelled_;
};

}  // namespace widgets
