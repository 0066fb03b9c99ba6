#include "resources.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QImageReader>

namespace ui {
namespace {

constexpr std::string_view kBoldFace = "LiberationSans-Bold.ttf";
constexpr std::string_view kBoldItalicFace = "LiberationSans-BoldItalic.ttf";
constexpr std::string_view kIcon = "simulateur.ico";

QString quoted(std::string_view file) {
  return QStringLiteral("« %1 »").arg(QString::fromUtf8(file.data(), qsizetype(file.size())));
}

QByteArray bytesOf(std::span<const unsigned char> bytes) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                 qsizetype(bytes.size()));
}

// Registers an embedded face; its family, or an empty string with error set.
QString registerFace(const Finder& find, std::string_view file, QString& error) {
  const auto bytes = find(file);
  if (bytes.empty()) {
    error = QStringLiteral("simulateur : police intégrée %1 absente").arg(quoted(file));
    return {};
  }
  // The database keeps its own copy of the face, so the bytes need not outlive the call.
  const int id = QFontDatabase::addApplicationFontFromData(bytesOf(bytes));
  const QStringList families = QFontDatabase::applicationFontFamilies(id);
  if (id < 0 || families.isEmpty()) {
    error = QStringLiteral("simulateur : police intégrée %1 illisible").arg(quoted(file));
    return {};
  }
  return families.first();
}

}  // namespace

QFont Resources::font(Font font) const {
  QFont f(font == BoldItalic12 ? boldItalic : bold);
  f.setPixelSize(pixelSize(font));
  f.setBold(true);
  f.setItalic(font == BoldItalic12);
  return f;
}

Loaded loadResources(const Finder& find) {
  Loaded out;
  Resources& r = out.resources;
  for (const Control& c : kControls) {
    if (c.kind != PictureBox) continue;
    const std::string file = std::string(c.name) + ".gif";
    const auto bytes = find(file);
    if (bytes.empty()) {
      out.error = QStringLiteral("simulateur : image intégrée %1 absente").arg(quoted(file));
      return out;
    }
    const QImage picture = QImage::fromData(bytesOf(bytes), "GIF");
    if (picture.isNull()) {
      out.error = QStringLiteral("simulateur : image intégrée %1 illisible").arg(quoted(file));
      return out;
    }
    r.pictures.emplace(c.name, picture.convertToFormat(QImage::Format_RGB32));
  }

  r.bold = registerFace(find, kBoldFace, out.error);
  if (!out.error.isEmpty()) return out;
  r.boldItalic = registerFace(find, kBoldItalicFace, out.error);
  if (!out.error.isEmpty()) return out;

  const auto icon = find(kIcon);
  QByteArray iconBytes = bytesOf(icon);
  QBuffer buffer(&iconBytes);
  QImageReader reader(&buffer, "ICO");
  for (int i = 0; !icon.empty() && i < reader.imageCount(); ++i) {
    QImage image;
    if (reader.jumpToImage(i) && reader.read(&image)) r.icon.addPixmap(QPixmap::fromImage(image));
  }
  if (r.icon.isNull()) {
    out.error = QStringLiteral("simulateur : icône intégrée %1 %2")
                    .arg(quoted(kIcon), icon.empty() ? "absente" : "illisible");
  }
  return out;
}

}  // namespace ui
