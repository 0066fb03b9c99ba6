#include "drawing.h"

namespace draw {

QImage aboutPanel() {
  QImage image(465, 263, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace draw
