// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/ico.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <span>

namespace encode {
namespace {

// The standard 16-colour VGA palette, in the order icon bitmaps index it.
constexpr std::array<QRgb, 16> vgaPalette{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
constexpr std::array<QRgb, 2> monochromePalette{qRgb(0, 0, 0), qRgb(255, 255, 255)};

constexpr int iconDirSize = 6, iconDirEntrySize = 16, infoHeaderSize = 40;

void put16(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xff));
  out.append(static_cast<char>((value >> 8) & 0xff));
}
void put32(QByteArray& out, std::uint32_t value) {
  put16(out, static_cast<int>(value & 0xffff));
  put16(out, static_cast<int>(value >> 16));
}

// Bytes of one bitmap row of `width` pixels at `bits` per pixel, padded to 4 bytes.
int rowBytes(int width, int bits) {
  return (width * bits + 31) / 32 * 4;
}

// The palette entry nearest to `colour`; transparent pixels take entry 0 under the mask.
int indexOf(QRgb colour, std::span<const QRgb> palette) {
  if (qAlpha(colour) == 0) return 0;
  int best = 0, bestDistance = 1 << 30;
  for (int i = 0; i < static_cast<int>(palette.size()); ++i) {
    const int dr = qRed(colour) - qRed(palette[i]), dg = qGreen(colour) - qGreen(palette[i]),
              db = qBlue(colour) - qBlue(palette[i]);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) best = i, bestDistance = distance;
  }
  return best;
}

struct Entry {
  const QImage& image;
  std::span<const QRgb> palette;
  int bits;
};

// BITMAPINFOHEADER, palette, XOR bitmap and AND mask, both bottom-up.
QByteArray dib(const Entry& e) {
  const int w = e.image.width(), h = e.image.height();
  const int xorRow = rowBytes(w, e.bits), andRow = rowBytes(w, 1);
  QByteArray out;
  put32(out, infoHeaderSize);
  put32(out, w);
  put32(out, 2 * h);  // the XOR bitmap and the mask stacked
  put16(out, 1);      // planes
  put16(out, e.bits);
  put32(out, 0);  // no compression
  put32(out, (xorRow + andRow) * h);
  put32(out, 0);
  put32(out, 0);
  put32(out, 0);  // colours used: all 2^bits
  put32(out, 0);
  for (QRgb c : e.palette) {
    out.append(static_cast<char>(qBlue(c)));
    out.append(static_cast<char>(qGreen(c)));
    out.append(static_cast<char>(qRed(c)));
    out.append('\0');
  }
  const QImage argb = e.image.convertToFormat(QImage::Format_ARGB32);
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(xorRow, '\0');
    for (int x = 0; x < w; ++x) {
      const int index = indexOf(argb.pixel(x, y), e.palette);
      const int bit = x * e.bits;
      row[bit / 8] = static_cast<char>(row[bit / 8] | (index << (8 - e.bits - bit % 8)));
    }
    out.append(row);
  }
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(andRow, '\0');
    for (int x = 0; x < w; ++x)
      if (qAlpha(argb.pixel(x, y)) == 0)
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    out.append(row);
  }
  return out;
}

}  // namespace

QByteArray ico(const draw::IconImages& images) {
  const std::array<Entry, 3> entries{{{images.large16, vgaPalette, 4},
                                      {images.large2, monochromePalette, 1},
                                      {images.small16, vgaPalette, 4}}};
  QByteArray out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<int>(entries.size()));
  std::array<QByteArray, entries.size()> bitmaps;
  std::uint32_t offset = iconDirSize + iconDirEntrySize * entries.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    bitmaps[i] = dib(e);
    out.append(static_cast<char>(e.image.width()));
    out.append(static_cast<char>(e.image.height()));
    out.append(static_cast<char>(e.palette.size()));
    out.append('\0');
    put16(out, 1);  // planes
    put16(out, e.bits);
    put32(out, static_cast<std::uint32_t>(bitmaps[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(bitmaps[i].size());
  }
  for (const QByteArray& bitmap : bitmaps) out.append(bitmap);
  return out;
}

}  // namespace encode
