// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/contact_sheet.h"

#include <QPainter>

namespace draw {

namespace {

// Paints pictures into one image on a grid of fixed cells, filled row by row. The cell lambda
// writes a caption and returns the point below it, where place draws the picture; the last cell
// stacks the icon's images. Nothing is clipped, so a picture larger than a cell would spill over
// its neighbours.
constexpr int columns = 4;
constexpr int cellWidth = 533;
constexpr int cellHeight = 419;
constexpr int gap = 16;
constexpr int caption = 24;
constexpr int enlarged = 4;

// Draws image at 1:1 from at, and when it is small also enlarged to the right of it.
void place(QPainter& painter, QPoint at, const QImage& image) {
  painter.drawImage(at, image);
  if (image.width() < 64) {
    const QRect big(at + QPoint(image.width() + gap, 0), image.size() * enlarged);
    painter.drawImage(big, image);
  }
}

}  // namespace

QImage contactSheet(const std::vector<Named>& pictures, const IconImages& icon) {
  const int cells = static_cast<int>(pictures.size()) + 1;
  // Rounds up so that a partly filled last row gets its height: 18 pictures and the icon make 19
  // cells, and (19 + 3) / 4 gives 5 rows.
  const int rows = (cells + columns - 1) / columns;
  QImage sheet(gap + columns * (cellWidth + gap), gap + rows * (caption + cellHeight + gap),
               QImage::Format_RGB32);
  sheet.fill(QColor(160, 160, 160));
  QPainter painter(&sheet);
  QFont font(QString::fromLatin1(draw::kSans));
  font.setPixelSize(16);
  painter.setFont(font);
  const auto cell = [&](int i, const QString& name) {
    const QPoint at(gap + (i % columns) * (cellWidth + gap),
                    gap + (i / columns) * (caption + cellHeight + gap));
    painter.setPen(Qt::black);
    painter.drawText(at + QPoint(0, caption - 7), name);
    return at + QPoint(0, caption);
  };
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    place(painter, cell(static_cast<int>(i), pictures[i].name), pictures[i].image);
  }
  QPoint at =
      cell(cells - 1, QStringLiteral("simulateur.ico (32 x 32 16 colours, 2 colours, 16 x 16)"));
  for (const QImage* image : {&icon.large16, &icon.large2, &icon.small16}) {
    place(painter, at, *image);
    // Steps by the enlarged height: images 32, 32 and 16 high start at 0, 144 and 288 and end at
    // 352, within the cell's 419.
    at += QPoint(0, image->height() * enlarged + gap);
  }
  return sheet;
}

}  // namespace draw
