// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace encode {

namespace {

// Encodes a picture as a one-frame GIF in memory through giflib, and builds colour tables from a
// picture's own colours. The encoder first maps the pixels to table indices, so a colour that the
// table lacks throws before giflib is opened. It then sends the screen, control extension, image
// descriptor and rows in that order, while giflib passes the finished bytes to a callback that
// fills a QByteArray. Errors from giflib are turned into exceptions that carry its own message.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("GIF: " + what);
}

// UserData is the QByteArray given to EGifOpen, which must outlive the open file. giflib takes a
// returned count other than length as a failed write.
int append(GifFileType* file, const GifByteType* bytes, int length) {
  static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(bytes), length);
  return length;
}

// Reads the error from the file, so the file must still be open; opening and closing report
// through a separate int instead.
void check(int result, GifFileType* file, const char* step) {
  if (result != GIF_OK) fail(std::string(step) + ": " + GifErrorString(file->Error));
}

// Each pixel's index in the table; the first of equal entries wins.
std::vector<GifPixelType> indices(const QImage& image, std::span<const QRgb, 256> table) {
  std::unordered_map<QRgb, GifPixelType> index;
  // Counting down lets the lower index overwrite the higher: if entries 3 and 7 are equal, 7 is
  // stored first and 3 replaces it.
  for (int i = 255; i >= 0; --i) index[table[i]] = static_cast<GifPixelType>(i);
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  std::vector<GifPixelType> pixels;
  pixels.reserve(static_cast<std::size_t>(argb.width()) * argb.height());
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      const auto found = index.find(line[x]);
      if (qAlpha(line[x]) != 255 || found == index.end()) {
        fail("pixel (" + std::to_string(x) + "," + std::to_string(y) + ") has colour #" +
             QString::number(line[x], 16).toStdString() + ", not in the colour table");
      }
      pixels.push_back(found->second);
    }
  }
  return pixels;
}

}  // namespace

QByteArray gif(const QImage& image, std::span<const QRgb, 256> table) {
  std::vector<GifPixelType> pixels = indices(image, table);

  std::array<GifColorType, 256> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    colours[i] = {static_cast<GifByteType>(qRed(table[i])),
                  static_cast<GifByteType>(qGreen(table[i])),
                  static_cast<GifByteType>(qBlue(table[i]))};
  }
  const std::unique_ptr<ColorMapObject, void (*)(ColorMapObject*)> map(
      GifMakeMapObject(256, colours.data()), GifFreeMapObject);
  if (!map) fail("no memory for the colour table");

  QByteArray bytes;
  int error = 0;
  GifFileType* file = EGifOpen(&bytes, append, &error);
  if (!file) fail(GifErrorString(error));
  // The version goes out with the screen descriptor, so it must be set before that.
  EGifSetGifVersion(file, true);
  const int width = image.width();
  const int height = image.height();
  try {
    check(EGifPutScreenDesc(file, width, height, 8, 0, map.get()), file, "screen");
    // Packed byte 0: no transparency, disposal 0, no user input; delay 0; transparent index 0.
    const GifByteType control[4] = {0, 0, 0, 0};
    check(EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, sizeof control, control), file, "control");
    check(EGifPutImageDesc(file, 0, 0, width, height, false, nullptr), file, "image");
    for (int y = 0; y < height; ++y) {
      check(EGifPutLine(file, pixels.data() + static_cast<std::size_t>(y) * width, width), file,
            "line");
    }
  } catch (...) {
    // Closing frees the encoder; its result is ignored so that the first error is the one
    // reported.
    EGifCloseFile(file, &error);
    throw;
  }
  // Closing writes the GIF trailer, so the bytes are complete only after this succeeds.
  if (EGifCloseFile(file, &error) != GIF_OK) fail(GifErrorString(error));
  return bytes;
}

std::array<QRgb, 256> ownColours(const QImage& image) {
  // RGB32 makes each colour opaque, so a transparent picture still gets a table, though gif
  // rejects its pixels.
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  std::vector<QRgb> seen;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    seen.insert(seen.end(), line, line + rgb.width());
  }
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  if (seen.size() > 256) fail(std::to_string(seen.size()) + " colours, more than 256");
  // Equal greys are ordered by colour value, which keeps the table the same on every run. Pure
  // blue has grey 39 and pure red 87, so blue comes first.
  const auto darkness = [](QRgb c) { return std::make_pair(qGray(c), c); };
  std::sort(seen.begin(), seen.end(), [&](QRgb a, QRgb b) { return darkness(a) < darkness(b); });
  std::array<QRgb, 256> table{};
  table.fill(seen.empty() ? qRgb(0, 0, 0) : seen.front());
  std::copy(seen.begin(), seen.end(), table.begin());
  return table;
}

}  // namespace encode
