// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include "assets/drawing.h"

namespace encode {

// The icon group of the three images as one .ico file, each a DIB with its transparency mask:
// 32 x 32 and 16 x 16 in the VGA 16 colours, 32 x 32 in black and white.
QByteArray ico(const draw::IconImages& images);

}  // namespace encode
