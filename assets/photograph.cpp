#include "drawing.h"

namespace draw {

QImage photograph() {
  QImage image(44, 44, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace draw
