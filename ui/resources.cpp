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
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace ui {
namespace {

constexpr std::string_view kBoldFace = "SimulateurSans-Bold.ttf";
constexpr std::string_view kBoldItalicFace = "SimulateurSans-BoldItalic.ttf";
constexpr std::string_view kIcon = "simulateur.ico";

// The length is passed along because a string_view need not end in a null character.
QString quoted(std::string_view file) {
  return QStringLiteral("« %1 »").arg(QString::fromUtf8(file.data(), qsizetype(file.size())));
}

// Wraps the bytes without copying them, so the span's memory must outlive the returned array and
// whatever reads through it.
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
  if (id < 0 || families.isEmpty() ||
      families.first() != QLatin1StringView(kFaceFamily.data(), qsizetype(kFaceFamily.size()))) {
    error = QStringLiteral("simulateur : police intégrée %1 illisible").arg(quoted(file));
    return {};
  }
  pinRendering(families.first());
  return families.first();
}

// Reads a GIF from memory for giflib.
struct Source {
  std::span<const unsigned char> bytes;
  // Bytes already handed out. It never passes bytes.size(), so the subtraction in readSource
  // cannot wrap around.
  size_t offset = 0;
};

// Called by giflib for each read; a count below wanted tells it that the data has run out. With 10
// bytes left and 255 wanted, it copies 10 and returns 10, and the next call returns 0. A negative
// wanted counts as 0.
int readSource(GifFileType* gif, GifByteType* into, int wanted) {
  auto* source = static_cast<Source*>(gif->UserData);
  const size_t n = std::min(size_t(std::max(wanted, 0)), source->bytes.size() - source->offset);
  std::memcpy(into, source->bytes.data() + source->offset, n);
  source->offset += n;
  return int(n);
}

// Reads past the rest of an extension or of an image's coded pixels; false on a broken record.
bool skipBlocks(GifFileType* gif, GifByteType* block, int (*next)(GifFileType*, GifByteType**)) {
  while (block != nullptr) {
    if (next(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// Reads records up to the next image's descriptor (true) or the end of the file (false, with
// ended set); false on a broken record.
bool toNextImage(GifFileType* gif, bool& ended) {
  ended = false;
  while (true) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) == GIF_ERROR) return false;
    if (record == IMAGE_DESC_RECORD_TYPE) return DGifGetImageDesc(gif) == GIF_OK;
    if (record == TERMINATE_RECORD_TYPE) {
      ended = true;
      return false;
    }
    if (record != EXTENSION_RECORD_TYPE) return false;
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR ||
        !skipBlocks(gif, block, DGifGetExtensionNext)) {
      return false;
    }
  }
}

// The coded pixels of the image whose descriptor was just read: its sub-blocks end to end, and
// the code size the LZW coding starts from; false on a broken record.
bool codedPixels(GifFileType* gif, std::vector<unsigned char>& coded, int& codeSize) {
  GifByteType* block = nullptr;
  coded.clear();
  if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR) return false;
  while (block != nullptr) {
    coded.insert(coded.end(), block + 1, block + 1 + block[0]);
    if (DGifGetCodeNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

// Decodes GIF's variable-length LZW coding of coded into the pixels of out, every one of them,
// in the order they are coded: false when the codes end first or name a string not defined yet.
// Each code's string is written from its last pixel back to its first, straight into out, with
// no stack between: about a quarter of giflib's instructions, on the path to the first frame.
bool decodeLzw(std::span<const unsigned char> coded, int minCodeSize,
               std::span<unsigned char> out) {
  constexpr int kMaxCodes = 4096;
  if (minCodeSize < 2 || minCodeSize > 8) return false;
  const int clear = 1 << minCodeSize, end = clear + 1;
  // For each code: the code of its string but the last pixel, that last pixel, its first pixel
  // and its length.
  std::array<uint16_t, kMaxCodes> prefix{}, length{};
  std::array<unsigned char, kMaxCodes> last{}, first{};
  for (int c = 0; c < clear; ++c) {
    last[size_t(c)] = first[size_t(c)] = static_cast<unsigned char>(c);
    length[size_t(c)] = 1;
  }
  int width = minCodeSize + 1, next = clear + 2, previous = -1;
  uint64_t bits = 0;
  int held = 0;
  size_t in = 0, at = 0;
  std::array<unsigned char, kMaxCodes> tail{};  // a string that runs past the last pixel
  while (at < out.size()) {
    while (held < width && in < coded.size()) {
      bits |= uint64_t(coded[in++]) << held;
      held += 8;
    }
    if (held < width) return false;
    const int code = int(bits & ((1U << width) - 1));
    bits >>= width;
    held -= width;
    if (code == clear) {
      width = minCodeSize + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (code == end || code > next || (code == next && previous < 0)) return false;
    if (previous >= 0 && next < kMaxCodes) {
      // The new string: the previous one and the first pixel of this one, which is the previous
      // one's own first pixel when this code is the very string being defined.
      const auto n = size_t(next);
      prefix[n] = uint16_t(previous);
      last[n] = code == next ? first[size_t(previous)] : first[size_t(code)];
      first[n] = first[size_t(previous)];
      length[n] = uint16_t(length[size_t(previous)] + 1);
      ++next;
      if (next == (1 << width) && width < 12) ++width;
    } else if (code == next) {
      return false;  // the table is full: no string can be defined any more
    }
    const size_t n = length[size_t(code)];
    const bool fits = at + n <= out.size();
    unsigned char* to = fits ? out.data() + at : tail.data();
    for (size_t i = n, c = size_t(code); i-- > 0; c = prefix[c]) to[i] = last[c];
    if (!fits) std::memcpy(out.data() + at, tail.data(), out.size() - at);
    at += n;
    previous = code;
  }
  return true;
}

// The rows of an image in the order its coded pixels give them: top to bottom, or the four
// passes of an interlaced one.
std::vector<int> rowOrder(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(size_t(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  }
  return rows;
}

// The first image of an opened GIF, decoded with its own colour table; the rest of the file must
// be whole too. A null image when it is not.
QImage firstImage(GifFileType* gif) {
  bool ended = false;
  if (gif->SColorMap == nullptr || !toNextImage(gif, ended)) return {};
  const GifImageDesc& d = gif->Image;
  // Every stored picture is one frame covering its whole screen, with the screen's colours.
  if (d.Left != 0 || d.Top != 0 || d.Width != gif->SWidth || d.Height != gif->SHeight ||
      d.ColorMap != nullptr || d.Width <= 0 || d.Height <= 0) {
    return {};
  }
  std::vector<unsigned char> coded;
  int codeSize = 0;
  if (!codedPixels(gif, coded, codeSize)) return {};
  QImage picture(d.Width, d.Height, QImage::Format_Indexed8);
  const auto width = size_t(d.Width), height = size_t(d.Height);
  const auto stride = size_t(picture.bytesPerLine());
  if (d.Interlace) {
    std::vector<unsigned char> pixels(width * height);
    if (!decodeLzw(coded, codeSize, pixels)) return {};
    const unsigned char* row = pixels.data();
    for (const int y : rowOrder(d.Height, true)) {
      std::memcpy(picture.scanLine(y), row, width);
      row += width;
    }
  } else {
    // Decoded in place, the rows end to end, then each moved to its own place from the last one
    // up: no second buffer of the picture's size, and its pages, on the way.
    unsigned char* bits = picture.bits();
    if (!decodeLzw(coded, codeSize, std::span(bits, width * height))) return {};
    for (size_t y = height; y-- > 1;) std::memmove(bits + y * stride, bits + y * width, width);
  }
  QList<QRgb> table(256, qRgb(0, 0, 0));
  for (int i = 0; i < gif->SColorMap->ColorCount && i < 256; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    table[i] = qRgb(c.Red, c.Green, c.Blue);
  }
  picture.setColorTable(table);
  // Any later image is passed over, as long as the file stays whole up to its end.
  while (toNextImage(gif, ended)) {
    if (!codedPixels(gif, coded, codeSize)) return {};
  }
  return ended ? picture : QImage();
}

// The picture with its own colour table, one byte a pixel: a quarter of the memory of true
// colour, and the form keeps nineteen of them. A null image when the bytes are no whole GIF.
QImage decodeIndexed(std::span<const unsigned char> bytes) {
  Source source{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, readSource, &error);
  if (gif == nullptr) return {};
  QImage picture = firstImage(gif);
  DGifCloseFile(gif, &error);
  return picture;
}

QString unreadable(std::string_view file) {
  return QStringLiteral("simulateur : image intégrée %1 illisible").arg(quoted(file));
}

}  // namespace

QFont Resources::font(form::Font font) const {
  QFont f(QString::fromLatin1(kFaceFamily.data(), qsizetype(kFaceFamily.size())));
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
    // Tested after the lookup, so a missing file is an error even for a picture left for later.
    // The null entry keeps the name in the map, where run() later fills it through at(), which
    // would throw on an absent key. After a stop, the remaining boxes get null entries too.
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
  // Skipped after a failure, so that error still names the first face that failed.
  if (error.isEmpty()) resources.boldItalic = registerFace(find, kBoldItalicFace, error);
  return error;
}

QString readIcon(const Finder& find, QIcon& icon) {
  const auto bytes = find(kIcon);
  // Must outlive buffer, which points to it, as reader does to buffer; hence the order of these
  // three declarations.
  QByteArray iconBytes = bytesOf(bytes);
  QBuffer buffer(&iconBytes);
  QImageReader reader(&buffer, "ICO");
  // Each size in the file goes into the icon as its own pixmap. An image that cannot be read is
  // passed over, and only an icon left with none is an error.
  for (int i = 0; !bytes.empty() && i < reader.imageCount(); ++i) {
    QImage image;
    if (reader.jumpToImage(i) && reader.read(&image)) icon.addPixmap(QPixmap::fromImage(image));
  }
  if (!icon.isNull()) return {};
  return QStringLiteral("simulateur : icône intégrée %1 %2")
      .arg(quoted(kIcon), bytes.empty() ? "absente" : "illisible");
}

// Does everything on the calling thread. The first error skips the later steps, leaving resources
// partly filled, so check error before using them.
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
