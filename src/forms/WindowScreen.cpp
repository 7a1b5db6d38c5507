/*
 * Picks a window's screen: PinToScreen gives a window its owner's top-level screen or the primary
 * one, and ScreenOf falls back to the primary screen.
 */
#include "forms/WindowScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace forms {

void PinToScreen(QWidget& window) {
  const QWidget* owner = window.parentWidget();
  QScreen* screen = owner != nullptr ? ScreenOf(*owner->window()) : QGuiApplication::primaryScreen();
  if (screen != nullptr) window.setScreen(screen);
}

QScreen* ScreenOf(const QWidget& window) {
  // The result is null only when neither the window nor the application has a screen.
  if (QScreen* screen = window.screen(); screen != nullptr) return screen;
  return QGuiApplication::primaryScreen();
}

}  // namespace forms
