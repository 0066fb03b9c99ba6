// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <array>
#include <span>

// Drawing of every picture, kept apart from its encoding. Each function returns an opaque
// RGB32 image of the picture's exact size, drawn with the colours of palette.h only where
// the picture is a step picture or the choice page.
namespace draw {

// Switch values A, B, C, D (0 or 1) of one unipolar step.
using UnipolarSwitches = std::array<int, 4>;
// Switch values k1 .. k8 (0 or 1) of one bipolar step.
using BipolarSwitches = std::array<int, 8>;

// A 533 x 419 unipolar step picture composed from its four switch values.
QImage unipolarStep(const UnipolarSwitches& abcd);
// A 533 x 419 bipolar step picture composed from its eight switch values.
QImage bipolarStep(const BipolarSwitches& k);

// The 533 x 419 choice page shown at load over the main area.
QImage choicePage();
// The 465 x 263 about panel, peach with its concave-cornered border and white corners.
QImage aboutPanel();
// The 44 x 44 photograph of a square-bodied stepper motor.
QImage photograph();

// The three images of the program's icon, ARGB32: fully transparent pixels form the mask.
struct IconImages {
  QImage large16;  // 32 x 32, VGA 16 colours
  QImage large2;   // 32 x 32, black and white
  QImage small16;  // 16 x 16, VGA 16 colours
};
IconImages icon();

// The sizes of the icon in the desktop's icon theme: 16, 32, 48, 64, 128 and 256 pixels.
std::span<const int> themeIconSizes();
// The icon at one of those sizes, drawn on that size's own pixel grid in the VGA colours, ARGB32
// with a transparent ground; the 16 and 32 pixel ones are the icon resource's. Null otherwise.
QImage themeIcon(int size);

// The private family names of the lettering's faces (the tree's Liberation fonts renamed), which
// no installed font can take over.
inline constexpr const char* kSans = "Simulateur Sans";
inline constexpr const char* kSerif = "Simulateur Serif";
inline constexpr const char* kMono = "Simulateur Mono";

}  // namespace draw
