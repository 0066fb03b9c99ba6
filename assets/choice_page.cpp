#include "drawing.h"

namespace draw {

QImage choicePage() {
  QImage image(533, 419, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace draw
