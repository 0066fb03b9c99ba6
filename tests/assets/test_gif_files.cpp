// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture file, read back without giflib: its GIF block structure walked byte by byte,
// and its pixels decoded by Qt's own GIF reader.

#include <gtest/gtest.h>

#include <QColor>

#include <array>
#include <cstdint>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/assets/picture_files.h"

namespace {

// What a GIF file holds, block by block, as far as the pictures' format fixes it.
struct Layout {
  std::string signature;
  int screenWidth = 0, screenHeight = 0, screenPacked = 0, background = -1, aspect = -1;
  std::vector<QRgb> table;
  std::vector<int> extensions;  // labels, in file order
  // The expected packed byte and delay are 0, so starting at -1 keeps a file without a Graphic
  // Control Extension from passing.
  int controlSize = -1, controlPacked = -1, delay = -1;
  bool controlBeforeImage = false;
  int images = 0;
  int left = -1, top = -1, width = 0, height = 0, imagePacked = -1, minCodeSize = 0;
  // Stays false when bytes follow the trailer.
  bool endsAtTrailer = false;
};

// A forward cursor over the file's bytes. It keeps a reference, so the array must outlive it.
// Every value is read through byte(), which throws at the end of the data, so a truncated file
// fails its test instead of being read out of bounds.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
  int byte() {
    if (at_ >= bytes_.size()) throw std::runtime_error("file ends early");
    // Plain char may be signed, and without the cast 0xF9 could come back as -7 and match no
    // label.
    return static_cast<std::uint8_t>(bytes_[at_++]);
  }
  int word() {
    // GIF stores words low byte first: 0x15 then 0x02 gives 0x0215, which is 533. The low byte is
    // read in its own statement because the operands of | have no fixed order of evaluation.
    const int low = byte();
    return low | byte() << 8;
  }
  // Skips data sub-blocks up to and including the zero-length terminator.
  void subBlocks() {
    // Each size byte says how many data bytes to jump over. A jump beyond the end is caught by the
    // next byte(), which throws.
    for (int size = byte(); size != 0; size = byte()) at_ += size;
  }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  const QByteArray& bytes_;
  qsizetype at_ = 0;
};

// Reads header, global table and then blocks until the trailer, the one normal way out; a file
// without a trailer runs into the exception of byte(). A second image or control extension would
// overwrite the fields of the first, so the tests also check the image count and the list of
// labels.
Layout walk(const QByteArray& bytes) {
  Layout gif;
  Reader in(bytes);
  for (int i = 0; i < 6; ++i) gif.signature += static_cast<char>(in.byte());
  gif.screenWidth = in.word();
  gif.screenHeight = in.word();
  gif.screenPacked = in.byte();
  gif.background = in.byte();
  gif.aspect = in.byte();
  if (gif.screenPacked & 0x80) {
    // The low three bits hold the exponent less one: 7 gives 2 << 7, or 256 entries.
    const int entries = 2 << (gif.screenPacked & 0x07);
    for (int i = 0; i < entries; ++i) {
      // These initialisers run from left to right. Three calls written as arguments of qRgb would
      // have no fixed order and could swap the channels.
      const int r = in.byte(), g = in.byte(), b = in.byte();
      gif.table.push_back(qRgb(r, g, b));
    }
  }
  for (;;) {
    const int introducer = in.byte();
    if (introducer == 0x3B) {
      gif.endsAtTrailer = in.atEnd();
      return gif;
    }
    if (introducer == 0x21) {
      const int label = in.byte();
      gif.extensions.push_back(label);
      if (label == 0xF9) {
        // The size byte counts the four bytes that follow: packed fields, two of delay and the
        // index. After them subBlocks() meets just the terminator, while for another label it
        // skips the whole body.
        gif.controlSize = in.byte();
        gif.controlPacked = in.byte();
        gif.delay = in.word();
        in.byte();  // transparent index, meaningless without the flag
        gif.controlBeforeImage = gif.images == 0;
      }
      in.subBlocks();
    } else if (introducer == 0x2C) {
      ++gif.images;
      gif.left = in.word();
      gif.top = in.word();
      gif.width = in.word();
      gif.height = in.word();
      gif.imagePacked = in.byte();
      gif.minCodeSize = in.byte();
      in.subBlocks();
    } else {
      throw std::runtime_error("unknown block " + std::to_string(introducer));
    }
  }
}

// A shared table must equal the one in Picture1.gif; an own table belongs to one picture and is
// checked for its size and a dark first entry.
enum class Table { shared, own };

struct Picture {
  // Without extension, because it also becomes the test's name, where GoogleTest accepts no dot.
  const char* name;
  int width, height;
  Table table;
  int colours;  // how many colours it uses, where that is fixed
};

constexpr std::array<Picture, 19> pictures{{
    {"Picture1", 533, 419, Table::shared, 5},  {"Picture2", 533, 419, Table::shared, 5},
    {"Picture3", 533, 419, Table::shared, 5},  {"Picture4", 533, 419, Table::shared, 5},
    {"Picture5", 533, 419, Table::shared, 5},  {"Picture6", 533, 419, Table::shared, 5},
    {"Picture7", 533, 419, Table::shared, 5},  {"Picture8", 533, 419, Table::shared, 5},
    {"Picture10", 533, 419, Table::shared, 5}, {"Picture11", 533, 419, Table::shared, 5},
    {"Picture12", 533, 419, Table::shared, 5}, {"Picture13", 533, 419, Table::shared, 5},
    {"Picture14", 533, 419, Table::shared, 5}, {"Picture15", 533, 419, Table::shared, 5},
    {"Picture16", 533, 419, Table::shared, 5}, {"Picture17", 533, 419, Table::shared, 5},
    {"pagechoix", 533, 419, Table::shared, 9}, {"Picture9", 465, 263, Table::own, 0},
    {"Picture18", 44, 44, Table::own, 0},
}};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages;
// otherwise it would dump the bytes of the struct.
void PrintTo(const Picture& p, std::ostream* out) {
  *out << p.name;
}

std::string file(const Picture& p) {
  return std::string(p.name) + ".gif";
}

const std::set<QRgb> stepColours{qRgb(255, 255, 255), qRgb(0, 0, 0), qRgb(255, 0, 0),
                                 qRgb(0, 0, 255), qRgb(128, 0, 0)};
const std::set<QRgb> choiceColours{qRgb(0, 255, 255),   qRgb(0, 0, 0),       qRgb(255, 255, 255),
                                   qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(255, 255, 0),
                                   qRgb(128, 0, 0),     qRgb(255, 0, 0),     qRgb(0, 0, 255)};

class GifFile : public testing::TestWithParam<Picture> {};

TEST_P(GifFile, IsOneGif89aFrameOverAFullGlobalTable) {
  const Picture& p = GetParam();
  const Layout gif = walk(picture_files::bytes(file(p)));
  EXPECT_EQ(gif.signature, "GIF89a");
  EXPECT_EQ(gif.screenWidth, p.width);
  EXPECT_EQ(gif.screenHeight, p.height);
  // Global table, colour resolution 8 bits, not sorted, 256 entries.
  EXPECT_EQ(gif.screenPacked, 0x80 | 0x70 | 0x07);
  EXPECT_EQ(gif.background, 0);
  EXPECT_EQ(gif.aspect, 0);
  // Stops the test here, since entry 0 is read next.
  ASSERT_EQ(gif.table.size(), 256u);
  if (p.table == Table::shared) {
    EXPECT_EQ(gif.table[0], qRgb(0, 0, 0));
  } else {
    EXPECT_LE(qGray(gif.table[0]), 64) << "background entry is not near-black";
  }

  EXPECT_EQ(gif.extensions, std::vector<int>{0xF9}) << "only one Graphic Control Extension";
  EXPECT_TRUE(gif.controlBeforeImage);
  EXPECT_EQ(gif.controlSize, 4);
  EXPECT_EQ(gif.controlPacked, 0) << "no transparency, disposal 0";
  EXPECT_EQ(gif.delay, 0);

  EXPECT_EQ(gif.images, 1);
  EXPECT_EQ(gif.left, 0);
  EXPECT_EQ(gif.top, 0);
  EXPECT_EQ(gif.width, p.width);
  EXPECT_EQ(gif.height, p.height);
  EXPECT_EQ(gif.imagePacked, 0) << "no local table, not interlaced";
  // A table of 256 entries needs 8-bit indices.
  EXPECT_EQ(gif.minCodeSize, 8);
  EXPECT_TRUE(gif.endsAtTrailer);
}

TEST_P(GifFile, DecodesToAnOpaquePictureInItsOwnColours) {
  const Picture& p = GetParam();
  const QImage image = picture_files::decoded(file(p));
  ASSERT_EQ(image.width(), p.width);
  ASSERT_EQ(image.height(), p.height);
  std::set<QRgb> used;
  int transparent = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (qAlpha(pixel) != 255) ++transparent;
      // Alpha is forced to opaque so that a transparent pixel is reported by its own count and
      // does not also add a colour to the set.
      used.insert(pixel | 0xff000000u);
    }
  }
  EXPECT_EQ(transparent, 0);
  // The counts 5 and 9 choose the set to compare with, and equality fails on a missing colour as
  // well as on an extra one. With 0, the colours are held to the limit of 256 alone.
  if (p.colours == 5) {
    EXPECT_EQ(used, stepColours);
  }
  if (p.colours == 9) {
    EXPECT_EQ(used, choiceColours);
  }
  EXPECT_LE(used.size(), 256u);
}

INSTANTIATE_TEST_SUITE_P(Pictures, GifFile, testing::ValuesIn(pictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                           return std::string(info.param.name);
                         });

// The step pictures and pagechoix share one table holding every named colour.
TEST(SharedColourTable, IsTheSameInEveryStepPictureAndTheChoicePage) {
  const std::vector<QRgb> first = walk(picture_files::bytes("Picture1.gif")).table;
  for (const Picture& p : pictures) {
    if (p.table == Table::shared) {
      EXPECT_EQ(walk(picture_files::bytes(file(p))).table, first) << p.name;
    }
  }
  const std::set<QRgb> entries(first.begin(), first.end());
  // The pictures with the shared table have fixed colour sets that contain neither of these two,
  // so their pixels cannot show that the table holds them; the entries themselves must be
  // searched.
  for (QRgb named : {qRgb(255, 200, 152), qRgb(200, 0, 144)}) EXPECT_TRUE(entries.count(named));
  for (QRgb named : choiceColours) EXPECT_TRUE(entries.count(named));
}

}  // namespace
