// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-icon-png: writes the program's icon as the PNG files of the desktop's icon theme,
// taken at build time from the very simulateur.ico that the window carries.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <map>
#include <set>

#include "assets.h"

namespace {

// The number of colours an image uses: the 16-colour image of a size wins over the 2-colour one.
int colours(const QImage& image) {
  std::set<QRgb> seen;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) seen.insert(image.pixel(x, y));
  }
  return int(seen.size());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage : simulateur-icon-png <16x16.png> <32x32.png>\n");
    return 2;
  }
  const auto bytes = assets::find("simulateur.ico");
  QByteArray data =
      QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "ICO");
  std::map<int, QImage> best;  // by width
  for (int i = 0; i < reader.imageCount(); ++i) {
    QImage image;
    if (!reader.jumpToImage(i) || !reader.read(&image)) continue;
    image = image.convertToFormat(QImage::Format_ARGB32);
    QImage& kept = best[image.width()];
    if (kept.isNull() || colours(image) > colours(kept)) kept = image;
  }
  const std::map<int, const char*> outputs = {{16, argv[1]}, {32, argv[2]}};
  for (const auto& [size, path] : outputs) {
    const auto it = best.find(size);
    if (it == best.end() || it->second.height() != size || !it->second.save(path, "PNG")) {
      std::fprintf(stderr, "simulateur-icon-png : pas d'image %dx%d écrite dans %s\n", size, size,
                   path);
      return 1;
    }
  }
  return 0;
}
