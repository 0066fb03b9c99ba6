// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "logic/layers.h"
#include "logic/procedures.h"

// The stored layout of the form Simulateur: its 38 controls in stored order (first stored lies
// on top), its menus and the table that routes their events to the form's procedures.
namespace form {

enum class Kind { PictureBox, Timer, Button, HScrollBar, Label };

// The form's fonts: "MS Sans Serif" bold at 12, 9.75 and 8.25 pt, and 12 pt bold italic.
enum class Font { NoFont, Bold12, Bold975, Bold825, BoldItalic12 };

// How a control looks beyond its place, caption, font and colours.
enum Look : unsigned {
  kPlain = 0,
  kFrame3D = 1u << 0,    // picture box: sunken frame 2 pixels wide
  kFrameFlat = 1u << 1,  // picture box: plain line 1 pixel wide
  kCancel = 1u << 2,     // button: Esc clicks it
  kLeft = 1u << 4,       // label: caption left-aligned (else centred across)
  kBorder = 1u << 5,     // label: single border
  kAutoSize = 1u << 6,   // label: its size follows its caption
};
constexpr Look operator|(Look a, Look b) {
  return Look(unsigned(a) | unsigned(b));
}
// True when the look includes the flag.
constexpr bool has(Look look, Look flag) {
  return (unsigned(look) & unsigned(flag)) != 0;
}
// The width in pixels of the frame that the look draws along the inside of a picture box.
constexpr int frameWidth(Look look) {
  return has(look, kFrame3D) ? 2 : has(look, kFrameFlat) ? 1 : 0;
}

// A colour as the form stores it: &H00BBGGRR, or &H800000nn for system colour nn.
using Colour = std::uint32_t;
inline constexpr Colour kNoColour = 0xFFFFFFFF;  // none stored: the window system's default
inline constexpr Colour kWindowBackground = 0x80000005;
inline constexpr Colour kWindowText = 0x80000008;

// The window system's colours as the form was made to be seen in, as 0xRRGGBB: the face colour
// of a background left at default (and of every system colour the form does not name), the text
// colour of text left at default, and the two that the form names by number.
inline constexpr std::uint32_t kFaceRgb = 0xEFEFEF, kTextRgb = 0x000000;
struct SystemColour {
  Colour stored;
  std::uint32_t rgb;
};
inline constexpr std::array<SystemColour, 2> kSystemColours = {{
    {kWindowBackground, 0xFFFFFF},
    {kWindowText, 0x000000},
}};

// A stored colour as 0xRRGGBB, or fallback when none is stored.
constexpr std::uint32_t rgbOf(Colour stored, std::uint32_t fallback) {
  if (stored == kNoColour) return fallback;
  if ((stored & 0x80000000) != 0) {
    for (const SystemColour& c : kSystemColours) {
      if (c.stored == stored) return c.rgb;
    }
    return kFaceRgb;
  }
  return ((stored & 0xFF) << 16) | (stored & 0xFF00) | ((stored >> 16) & 0xFF);
}

// One control as stored: place and size in twips from the client area's top-left corner.
struct Control {
  std::string_view name;
  Kind kind;
  int Left, Top, Width, Height;
  std::string_view Caption;
  Font font;
  Colour BackColor, ForeColor;
  Look look;
  int TabIndex;  // -1 for timers, which take no place
};

using enum Kind;
using enum Font;

// clang-format off
inline constexpr std::array<Control, 38> kControls = {{
    // name       kind         Left   Top Width Height Caption             Font          BackColor          ForeColor    Look                            TabIndex
    {"Picture18", PictureBox,  240, 6480,  735,   735, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           32},
    {"Timer5",    Timer,         0,    0,    0,     0, "",                 NoFont,       kNoColour,         kNoColour,   kPlain,                             -1},
    {"Timer4",    Timer,         0,    0,    0,     0, "",                 NoFont,       kNoColour,         kNoColour,   kPlain,                             -1},
    {"Timer3",    Timer,         0,    0,    0,     0, "",                 NoFont,       kNoColour,         kNoColour,   kPlain,                             -1},
    {"Picture9",  PictureBox,  600, 1200, 6975,  3975, "",                 NoFont,       kWindowBackground, kWindowText, kFrameFlat,                         31},
    {"pagechoix", PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           30},
    {"Command4",  Button,     8400, 4320, 1095,   615, "Stop",             Bold12,       kNoColour,         kNoColour,   kCancel,                            19},
    {"HScroll3",  HScrollBar, 8280, 5880, 1335,   495, "",                 NoFont,       kNoColour,         kNoColour,   kPlain,                             12},
    {"HScroll2",  HScrollBar, 8280, 2280, 1335,   495, "",                 NoFont,       kNoColour,         kNoColour,   kPlain,                             11},
    {"Command2",  Button,     8520, 1080,  975,   495, "Quitter",          Bold12,       kNoColour,         kNoColour,   kPlain,                             10},
    {"HScroll1",  HScrollBar, 2160, 6600, 5175,   495, "",                 NoFont,       kNoColour,         kNoColour,   kPlain,                              5},
    {"Command1",  Button,     8400, 3480, 1095,   735, "Lancer Démo",      Bold12,       kNoColour,         kNoColour,   kPlain,                              0},
    {"Timer1",    Timer,         0,    0,    0,     0, "",                 NoFont,       kNoColour,         kNoColour,   kPlain,                             -1},
    {"Picture8",  PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                            9},
    {"Picture7",  PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                            8},
    {"Picture6",  PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                            7},
    {"Picture5",  PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                            6},
    {"Picture4",  PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                            4},
    {"Picture3",  PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                            3},
    {"Picture17", PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           27},
    {"Timer2",    Timer,         0,    0,    0,     0, "",                 NoFont,       kNoColour,         kNoColour,   kPlain,                             -1},
    {"Picture16", PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           26},
    {"Picture15", PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           25},
    {"Picture14", PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           24},
    {"Picture13", PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           23},
    {"Picture12", PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           22},
    {"Picture11", PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           21},
    {"Picture10", PictureBox,    0,    0, 8055,  6255, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                           20},
    {"Picture2",  PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                            2},
    {"Picture1",  PictureBox,    0,    0, 8055,  6375, "",                 NoFont,       kNoColour,         kNoColour,   kFrame3D,                            1},
    {"Label3",    Label,      8760,  480,  375,   360, "?",                BoldItalic12, 0x00C0C0FF,        0x000000FF,  kBorder | kAutoSize,                29},
    {"affalim",   Label,      8160,    0, 1575,   975, "Alimentation",     Bold12,       kNoColour,         kNoColour,   kPlain,                             28},
    {"Label8",    Label,      7200, 6720,  975,   375, "Lent",             Bold975,      kNoColour,         0x00FF0000,  kPlain,                             18},
    {"Label7",    Label,      1080, 6720, 1095,   495, "Rapide",           Bold975,      kNoColour,         0x000000FF,  kPlain,                             17},
    {"Label6",    Label,      9240, 2880,  375,   255, "1/2 ",             Bold825,      0x00FF8080,        kNoColour,   kLeft,                              16},
    {"Label5",    Label,      8280, 2880,  495,   255, "Entier",           Bold825,      0x00FF8080,        kNoColour,   kPlain,                             15},
    {"Label4",    Label,      8160, 1680, 1575,  1575, "Mode PAS",         Bold12,       0x00FF8080,        kNoColour,   kBorder,                            14},
    {"Label2",    Label,      8160, 5040, 1575,  1695, "SENS de rotation", Bold12,       0x0080C0FF,        kNoColour,   kBorder,                            13},
}};
// clang-format on

// The window: caption and client area in twips, below the menu bar.
inline constexpr std::string_view kCaption = "Simulateur Moteur Pas à Pas";
inline constexpr int kClientWidth = 9825, kClientHeight = 7170;

// The menus in stored order; an entry with a parent is an item of that menu title.
struct Menu {
  std::string_view name;
  std::string_view Caption;
  std::string_view parent;
};

inline constexpr std::array<Menu, 5> kMenus = {{
    {"m2", "?", ""},
    {"l3", "", ""},
    {"alim", "Alimentation", ""},
    {"Unipolaire", "Unipolaire", "alim"},
    {"bipolaire", "Bipolaire", "alim"},
}};

// The handled events: the control whose Click (or, for a timer, Timer event) runs the procedure
// beside it. Every other event of every control runs nothing.
struct Route {
  std::string_view control;
  sim::Run procedure;
};

using sim::procedureNamed;

// clang-format off
inline constexpr std::array<Route, 12> kRoutes = {{
    {"Command1",   procedureNamed("Command1_Click")},
    {"Command4",   procedureNamed("Command4_Click")},
    {"Command2",   procedureNamed("Command2_Click")},
    {"alim",       procedureNamed("alim_Click")},
    {"Unipolaire", procedureNamed("Unipolaire_Click")},
    {"bipolaire",  procedureNamed("bipolaire_Click")},
    {"m2",         procedureNamed("m2_Click")},
    {"Timer1",     procedureNamed("Timer1_Timer")},
    {"Timer2",     procedureNamed("Timer2_Timer")},
    {"Timer4",     procedureNamed("Timer4_Timer")},
    {"Timer5",     procedureNamed("Timer5_Timer")},
    {"Timer3",     procedureNamed("Timer3_Timer")},
}};
// clang-format on

// The labels whose caption the form's procedures write, each shown with its caption as the
// model holds it and read under its heading.
struct LiveLabel {
  std::string_view name;
  sim::Label sim::Simulateur::*model;
};

inline constexpr std::array<LiveLabel, 1> kLiveLabels = {{
    {"Label3", &sim::Simulateur::Label3},
}};

// The number (0 ..) of the live label of that name, or -1 when its caption never changes.
constexpr int liveLabelNumber(std::string_view name) {
  for (std::size_t i = 0; i < kLiveLabels.size(); ++i) {
    if (kLiveLabels.at(i).name == name) return int(i);
  }
  return -1;
}

// The scroll bars, numbered 1 .. 3 in this order wherever a bar is named by its number.
struct Bar {
  std::string_view name;
  sim::ScrollBar sim::Simulateur::*model;
};

inline constexpr std::array<Bar, 3> kBars = {{
    {"HScroll1", &sim::Simulateur::HScroll1},
    {"HScroll2", &sim::Simulateur::HScroll2},
    {"HScroll3", &sim::Simulateur::HScroll3},
}};

// The number (1 .. 3) of the bar of that name, or 0 when none has it.
constexpr int barNumber(std::string_view name) {
  for (std::size_t i = 0; i < kBars.size(); ++i) {
    if (kBars.at(i).name == name) return int(i) + 1;
  }
  return 0;
}

// Bar n (1 .. 3) of the form, or nullptr.
constexpr sim::ScrollBar* barNumbered(sim::Simulateur& form, int n) {
  return n >= 1 && n <= int(kBars.size()) ? &(form.*kBars.at(std::size_t(n) - 1).model) : nullptr;
}
constexpr const sim::ScrollBar* barNumbered(const sim::Simulateur& form, int n) {
  return n >= 1 && n <= int(kBars.size()) ? &(form.*kBars.at(std::size_t(n) - 1).model) : nullptr;
}

// Pixels at 96 dots per inch for a length in twips (every stored length is a multiple of 15).
constexpr int pixels(int twips) {
  return twips / 15;
}

// The pixel size of a font, or 0 for none.
constexpr int pixelSize(Font font) {
  switch (font) {
    case Bold12:
    case BoldItalic12:
      return 16;
    case Bold975:
      return 13;
    case Bold825:
      return 11;
    case NoFont:
      break;
  }
  return 0;
}

// A rectangle in pixels of the client area.
struct PixelRect {
  int left, top, width, height;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The box of a label with AutoSize for a caption of that advance, ink width (which holds the
// overhang of an italic last letter) and line height, in pixels: 2 pixels each side keep the
// caption off the border; it is centred across its stored place and never smaller than stored.
constexpr PixelRect autoSized(const Control& label, int advance, int ink, int lineHeight) {
  const int frame = has(label.look, kBorder) ? 1 : 0;
  const int stored = pixels(label.Width);
  const int text = advance > ink ? advance : ink;
  const int width = stored > text + 2 * frame + 4 ? stored : text + 2 * frame + 4;
  const int high = lineHeight + 2 * frame + 2;
  const int height = pixels(label.Height) > high ? pixels(label.Height) : high;
  return {pixels(label.Left) + (stored - width) / 2, pixels(label.Top), width, height};
}

// The stored control with that name, or nullptr.
constexpr const Control* findControl(std::string_view name) {
  for (const Control& c : kControls) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

// The procedure that the control's event runs, or nullptr when it runs none.
constexpr sim::Run routeOf(std::string_view control) {
  for (const Route& r : kRoutes) {
    if (r.control == control) return r.procedure;
  }
  return nullptr;
}

// The controls of the kinds that pass the test, in TabIndex order; equal indices keep their
// stored order.
template <class Test>
constexpr auto inTabIndexOrder(Test test) {
  constexpr std::size_t count = [] {
    std::size_t n = 0;
    for (const Control& c : kControls) n += Test{}(c) ? 1 : 0;
    return n;
  }();
  std::array<const Control*, count> order{};
  std::size_t n = 0;
  for (const Control& c : kControls) {
    if (!test(c)) continue;
    std::size_t at = n++;
    for (; at > 0 && order.at(at - 1)->TabIndex > c.TabIndex; --at) order.at(at) = order.at(at - 1);
    order.at(at) = &c;
  }
  return order;
}

struct TakesPlace {
  constexpr bool operator()(const Control& c) const { return c.kind != Timer; }
};
struct TakesFocus {
  constexpr bool operator()(const Control& c) const {
    return c.kind == PictureBox || c.kind == Button || c.kind == HScrollBar;
  }
};

// The controls in the form's own order, by TabIndex: the order in which a reader meets them.
inline constexpr auto kFormOrder = inTabIndexOrder(TakesPlace{});
// The controls that take the focus, in the order Tab visits them (picture boxes only while a
// sighted user sees them, as the presentation says).
inline constexpr auto kTabOrder = inTabIndexOrder(TakesFocus{});

constexpr bool onWholePixels() {
  for (const Control& c : kControls) {
    if (c.Left % 15 || c.Top % 15 || c.Width % 15 || c.Height % 15) return false;
  }
  return kClientWidth % 15 == 0 && kClientHeight % 15 == 0;
}
static_assert(onWholePixels(), "every stored place and size maps onto whole pixels");

// The layout's picture boxes are the model's layers: the same names and rectangles, stacked in
// the same order, so that what the window shows is what the model says is seen.
constexpr bool picturesAreTheLayers() {
  size_t i = 0;
  for (const Control& c : kControls) {
    if (c.kind != PictureBox) continue;
    if (i == sim::kLayers.size()) return false;
    const sim::Layer& layer = sim::kLayers.at(i++);
    const sim::Rect& r = layer.rect;
    if (layer.name != c.name || r.Left != c.Left || r.Top != c.Top || r.Width != c.Width ||
        r.Height != c.Height) {
      return false;
    }
  }
  return i == sim::kLayers.size();
}
static_assert(picturesAreTheLayers(), "the picture boxes stand where the model's layers lie");

}  // namespace form
