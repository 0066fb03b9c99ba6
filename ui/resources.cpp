// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/resources.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontDatabase>
#include <QImageReader>

#include <fontconfig/fontconfig.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace ui {
namespace {

constexpr std::string_view kBoldFace = "SimulateurSans-Bold.ttf";
constexpr std::string_view kBoldItalicFace = "SimulateurSans-BoldItalic.ttf";
constexpr std::string_view kIcon = "simulateur.ico";

QString quoted(std::string_view file) {
  return QStringLiteral("« %1 »").arg(QString::fromUtf8(file.data(), qsizetype(file.size())));
}

QByteArray bytesOf(std::span<const unsigned char> bytes) {
  return QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                 qsizetype(bytes.size()));
}

// Of what fontconfig's rules say of a face, the toolkit still reads whether to smooth its
// glyphs and whether to hint them with FreeType's automatic hinter, which no QFont can say: a
// rule of the program's own, read after the system's and the user's, says it for the family.
// The hinting and the subpixel order that fontconfig would also give are the caption font's
// own (Resources::font).
void pinRendering(const QString& family) {
  const QByteArray rule = QStringLiteral(
                              "<fontconfig><match target=\"font\">"
                              "<test name=\"family\"><string>%1</string></test>"
                              "<edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>"
                              "<edit name=\"autohint\" mode=\"assign\"><bool>false</bool></edit>"
                              "</match></fontconfig>")
                              .arg(family.toHtmlEscaped())
                              .toUtf8();
  FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(),
                                 reinterpret_cast<const FcChar8*>(rule.constData()), FcFalse);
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
  pinRendering(families.first());
  return families.first();
}

// Reads a GIF from memory for giflib.
struct Source {
  std::span<const unsigned char> bytes;
  size_t offset = 0;
};

int readSource(GifFileType* gif, GifByteType* into, int wanted) {
  auto* source = static_cast<Source*>(gif->UserData);
  const size_t n = std::min(size_t(std::max(wanted, 0)), source->bytes.size() - source->offset);
  std::memcpy(into, source->bytes.data() + source->offset, n);
  source->offset += n;
  return int(n);
}

// The picture with its own colour table, one byte a pixel: a quarter of the memory of true
// colour, and the form keeps nineteen of them. A null image when the bytes are no whole GIF.
QImage decodeIndexed(std::span<const unsigned char> bytes) {
  Source source{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, readSource, &error);
  if (gif == nullptr) return {};
  QImage picture;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount >= 1 && gif->SColorMap != nullptr) {
    const SavedImage& frame = gif->SavedImages[0];
    const GifImageDesc& d = frame.ImageDesc;
    // Every stored picture is one frame covering its whole screen, with the screen's colours.
    if (d.Left == 0 && d.Top == 0 && d.Width == gif->SWidth && d.Height == gif->SHeight &&
        d.ColorMap == nullptr && d.Width > 0 && d.Height > 0) {
      picture = QImage(d.Width, d.Height, QImage::Format_Indexed8);
      QList<QRgb> table(256, qRgb(0, 0, 0));
      for (int i = 0; i < gif->SColorMap->ColorCount && i < 256; ++i) {
        const GifColorType& c = gif->SColorMap->Colors[i];
        table[i] = qRgb(c.Red, c.Green, c.Blue);
      }
      picture.setColorTable(table);
      for (int y = 0; y < d.Height; ++y) {
        std::memcpy(picture.scanLine(y), frame.RasterBits + size_t(y) * size_t(d.Width),
                    size_t(d.Width));
      }
    }
  }
  DGifCloseFile(gif, &error);
  return picture;
}

QString unreadable(std::string_view file) {
  return QStringLiteral("simulateur : image intégrée %1 illisible").arg(quoted(file));
}

}  // namespace

QFont Resources::font(form::Font font) const {
  QFont f(font == form::BoldItalic12 ? boldItalic : bold);
  f.setPixelSize(form::pixelSize(font));
  f.setBold(true);
  f.setItalic(font == form::BoldItalic12);
  // Hinted on the vertical axis alone (FreeType's light hinting) and smoothed in grey, whatever
  // fontconfig's rules or the desktop's settings say of hinting and subpixel order.
  f.setHintingPreference(QFont::PreferVerticalHinting);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferDefault | QFont::NoSubpixelAntialias));
  // Every other property is this font's own too, never the application font's, which a desktop
  // theme gives.
  f.setResolveMask(QFont::AllPropertiesResolved);
  return f;
}

Decoded decodePictures(const Finder& find, const std::function<bool(std::string_view)>& decodeNow,
                       const std::stop_token& stop) {
  Decoded out;
  for (const form::Control& c : form::kControls) {
    if (c.kind != form::PictureBox) continue;
    const std::string file = std::string(c.name) + ".gif";
    const auto bytes = find(file);
    if (bytes.empty()) {
      out.error = QStringLiteral("simulateur : image intégrée %1 absente").arg(quoted(file));
      return out;
    }
    if (!decodeNow(c.name) || stop.stop_requested()) {
      out.pictures.emplace(c.name, QImage());
      continue;
    }
    QImage picture = decodeIndexed(bytes);
    if (picture.isNull()) {
      out.error = unreadable(file);
      return out;
    }
    out.pictures.emplace(c.name, std::move(picture));
  }
  return out;
}

QString registerFaces(const Finder& find, Resources& resources) {
  QString error;
  resources.bold = registerFace(find, kBoldFace, error);
  if (error.isEmpty()) resources.boldItalic = registerFace(find, kBoldItalicFace, error);
  return error;
}

QString readIcon(const Finder& find, QIcon& icon) {
  const auto bytes = find(kIcon);
  QByteArray iconBytes = bytesOf(bytes);
  QBuffer buffer(&iconBytes);
  QImageReader reader(&buffer, "ICO");
  for (int i = 0; !bytes.empty() && i < reader.imageCount(); ++i) {
    QImage image;
    if (reader.jumpToImage(i) && reader.read(&image)) icon.addPixmap(QPixmap::fromImage(image));
  }
  if (!icon.isNull()) return {};
  return QStringLiteral("simulateur : icône intégrée %1 %2")
      .arg(quoted(kIcon), bytes.empty() ? "absente" : "illisible");
}

Loaded loadResources(const Finder& find) {
  Loaded out;
  Decoded decoded = decodePictures(find, [](std::string_view) { return true; });
  out.resources.pictures = std::move(decoded.pictures);
  out.error = decoded.error;
  if (out.error.isEmpty()) out.error = registerFaces(find, out.resources);
  if (out.error.isEmpty()) out.error = readIcon(find, out.resources.icon);
  return out;
}

}  // namespace ui
