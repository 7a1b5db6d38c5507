/*
 * Builds QPalettes from tables of role colours, and keeps the light Fusion colours as one palette
 * made on first use.
 */
#include "widgets/Colors.h"

namespace widgets {
namespace {

// Qt 6.4's light Fusion palette, the default of a desktop without a scheme of its
// own.
constexpr SchemeColour kLightScheme[] = {
    {QPalette::WindowText, 0x000000, 0xbebebe},    {QPalette::Button, 0xefefef, 0xefefef},
    {QPalette::Light, 0xffffff, 0xffffff},         {QPalette::Midlight, 0xcacaca, 0xcacaca},
    {QPalette::Dark, 0x9f9f9f, 0xbebebe},          {QPalette::Mid, 0xb8b8b8, 0xb8b8b8},
    {QPalette::Text, 0x000000, 0xbebebe},          {QPalette::BrightText, 0xffffff, 0xffffff},
    {QPalette::ButtonText, 0x000000, 0xbebebe},    {QPalette::Base, 0xffffff, 0xefefef},
    {QPalette::Window, 0xefefef, 0xefefef},        {QPalette::Shadow, 0x767676, 0xb1b1b1},
    {QPalette::Highlight, 0x308cc6, 0x919191},     {QPalette::HighlightedText, 0xffffff, 0xffffff},
    {QPalette::Link, 0x0000ff, 0x0000ff},          {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
    {QPalette::AlternateBase, 0xf7f7f7, 0xf7f7f7}, {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
    {QPalette::ToolTipText, 0x000000, 0x000000},
};

}  // namespace

QPalette SchemeOf(std::span<const SchemeColour> colours) {
  QPalette scheme;
  for (const SchemeColour& colour : colours) {
    // Active and Inactive take the same enabled colour, so a window looks the same with or without
    // focus; for example, the Dark entry gives 0x9f9f9f there and 0xbebebe when disabled.
    scheme.setColor(QPalette::Active, colour.role, QColor(colour.enabled));
    scheme.setColor(QPalette::Inactive, colour.role, QColor(colour.enabled));
    scheme.setColor(QPalette::Disabled, colour.role, QColor(colour.disabled));
  }
  return scheme;
}

const QPalette& LightScheme() {
  // The static is built once, thread-safely, on the first call, and the returned reference stays
  // valid until the program ends.
  static const QPalette scheme = SchemeOf(kLightScheme);
  return scheme;
}

}  // namespace widgets
