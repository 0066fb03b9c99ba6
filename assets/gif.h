// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

#include <array>
#include <span>

// The GIF89a files of the pictures, LZW-coded by giflib.
namespace encode {

// The picture as a one-frame GIF89a over the 256-entry global table: background index 0, one
// Graphic Control Extension without transparency, no delay and no disposal, minimum code size
// 8. Throws std::runtime_error naming the first pixel whose colour the table lacks or that is
// not opaque.
QByteArray gif(const QImage& image, std::span<const QRgb, 256> table);

// A table of the picture's own colours, darkest first, padded with that darkest colour.
// Throws std::runtime_error when the picture has more than 256 colours.
std::array<QRgb, 256> ownColours(const QImage& image);

}  // namespace encode
