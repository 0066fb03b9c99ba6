#include "drawing.h"

namespace draw {

IconImages icon() {
  IconImages images{QImage(32, 32, QImage::Format_ARGB32), QImage(32, 32, QImage::Format_ARGB32),
                    QImage(16, 16, QImage::Format_ARGB32)};
  images.large16.fill(Qt::transparent);
  images.large2.fill(Qt::transparent);
  images.small16.fill(Qt::transparent);
  return images;
}

}  // namespace draw
