// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <vector>

#include "assets/drawing.h"

namespace draw {

// A picture and the name it is embedded under.
struct Named {
  QString name;
  QImage image;
};

// The pictures four to a row, each under its name on a grey ground, then the icon's three
// images. Pictures under 64 pixels wide and the icon are also shown four times enlarged.
QImage contactSheet(const std::vector<Named>& pictures, const IconImages& icon);

}  // namespace draw
