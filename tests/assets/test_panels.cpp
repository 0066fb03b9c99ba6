// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The choice page, the about panel, the photograph and the icon as the build wrote them, read
// back with Qt's own GIF and ICO readers.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <QRect>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/assets/picture_files.h"

namespace {

// Most tests decode a built picture and compare single pixels with lists of Probe entries, which
// expectProbes reports by place and description. Where exact pixels would tie a test to the shape
// of a letter or to shading, pixel counts, brightness bounds, colour sets or the rectangle from
// extentOf are used instead. The icon is examined first as raw bytes and then as images read by
// Qt. Both views use the order of iconEntries, so that table and the icon file must change
// together.
QSet<QRgb> coloursOf(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
  return colours;
}

// Colours are compared as text so that a failure prints (255,200,152) rather than one large
// number. Alpha is left out, so expectProbes does not notice a difference in transparency.
std::string describe(QRgb c) {
  return "(" + std::to_string(qRed(c)) + "," + std::to_string(qGreen(c)) + "," +
         std::to_string(qBlue(c)) + ")";
}

// qRgb sets alpha to 255, so a direct == with one of these matches opaque pixels alone.
constexpr QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), cyan = qRgb(0, 255, 255),
               peach = qRgb(255, 200, 152), grey = qRgb(128, 128, 128),
               silver = qRgb(192, 192, 192), magenta = qRgb(200, 0, 144);

struct Probe {
  int x, y;
  QRgb colour;
  const char* what;
};

// Probes must lie inside the image. A mismatch does not end the loop, so one run lists every wrong
// pixel.
void expectProbes(const QImage& image, const std::vector<Probe>& probes) {
  for (const Probe& p : probes) {
    EXPECT_EQ(describe(image.pixel(p.x, p.y)), describe(p.colour))
        << p.what << " at (" << p.x << "," << p.y << ")";
  }
}

// --- about panel ---------------------------------------------------------------------------

constexpr int panelWidth = 465, panelHeight = 263;

// Places measured from the nearest corner, as if it were the top-left one.
struct CornerProbe {
  int dx, dy;
  QRgb colour;
  const char* what;
};
// Twelve points are enough for the whole outline because the panel's corners mirror each other;
// the test turns them into 48 probes.
constexpr std::array<CornerProbe, 12> cornerProbes{{
    {0, 0, white, "corner pixel"},
    {25, 25, white, "cut-away corner"},
    {40, 2, white, "cut-away corner by the top edge"},
    {2, 40, white, "cut-away corner by the side edge"},
    {33, 33, black, "border on the arc at 45 degrees"},
    {46, 2, black, "border where the arc meets the top edge"},
    {2, 46, black, "border where the arc meets the side edge"},
    {3, 60, black, "border along the side"},
    {60, 3, black, "border along the top"},
    {38, 38, peach, "ground inside the arc"},
    {8, 60, peach, "ground just inside the side border"},
    {60, 8, peach, "ground just inside the top border"},
}};

TEST(AboutPanel, CornersAreWhiteAndTheBorderFollowsTheArcsAtEveryCorner) {
  const QImage panel = picture_files::decoded("Picture9.gif");
  ASSERT_EQ(panel.size(), QSize(panelWidth, panelHeight));
  // Distances are counted back from the last column, 464, and the last row, 262. The point {60, 3}
  // thus becomes (404, 3) at the top right and (404, 259) at the bottom right.
  std::vector<Probe> probes;
  for (bool right : {false, true})
    for (bool bottom : {false, true})
      for (const CornerProbe& c : cornerProbes)
        probes.push_back({right ? panelWidth - 1 - c.dx : c.dx,
                          bottom ? panelHeight - 1 - c.dy : c.dy, c.colour, c.what});
  expectProbes(panel, probes);
}

// The black run from an edge towards the middle, along a row or a column away from the arcs.
int borderRun(const QImage& image, int x, int y, int stepX, int stepY) {
  // The starting pixel counts too, and the walk ends at the first pixel that is not black. Callers
  // therefore start on the outermost row or column and step inwards, where the peach ground stops
  // the run.
  int run = 0;
  while (image.pixel(x, y) == black) x += stepX, y += stepY, ++run;
  return run;
}

TEST(AboutPanel, BorderIsEightPixelsWideAlongEachEdge) {
  const QImage panel = picture_files::decoded("Picture9.gif");
  ASSERT_EQ(panel.size(), QSize(panelWidth, panelHeight));
  struct Edge {
    int x, y, stepX, stepY;
    const char* what;
  };
  // Each edge is measured near its middle and again close to an arc, but beyond the 46 pixels at
  // which the arc meets the edge. On the left, columns 0 to 7 are black and column 8 is ground,
  // giving 8; on the right the run goes from 464 down to 457.
  constexpr std::array<Edge, 8> edges{{
      {0, 131, 1, 0, "left edge"},
      {0, 60, 1, 0, "left edge near the top arc"},
      {panelWidth - 1, 131, -1, 0, "right edge"},
      {panelWidth - 1, 200, -1, 0, "right edge near the bottom arc"},
      {232, 0, 0, 1, "top edge"},
      {60, 0, 0, 1, "top edge near the left arc"},
      {232, panelHeight - 1, 0, -1, "bottom edge"},
      {400, panelHeight - 1, 0, -1, "bottom edge near the right arc"},
  }};
  for (const Edge& e : edges) EXPECT_EQ(borderRun(panel, e.x, e.y, e.stepX, e.stepY), 8) << e.what;
}

TEST(AboutPanel, GroundIsPeach) {
  const QImage panel = picture_files::decoded("Picture9.gif");
  expectProbes(panel, {{232, 131, peach, "between title and date"},
                       {20, 131, peach, "left of the tiles"},
                       {440, 131, peach, "right of the tiles"},
                       {232, 240, peach, "below the author line"}});
}

TEST(AboutPanel, BothTilesAreWhiteWithAMagentaInitialOverAGreySquare) {
  const QImage panel = picture_files::decoded("Picture9.gif");
  // The tiles are not placed symmetrically: the left one starts 31 columns from its edge, while
  // the right one ends at column 428, 36 short of the last. Mirrored coordinates as used for the
  // corners would miss it.
  for (int left : {31, 381}) {
    SCOPED_TRACE("tile at x " + std::to_string(left));
    // QRect's right() and bottom() are the last pixels inside, here 31 + 48 - 1 = 78 for the left
    // tile and 148 + 53 - 1 = 200, hence the inclusive loops below.
    const QRect tile(left, 148, 48, 53);
    expectProbes(panel, {{tile.left(), tile.top(), white, "top-left of the tile"},
                         {tile.right(), tile.top(), white, "top-right of the tile"},
                         {tile.left(), tile.bottom(), white, "bottom-left of the tile"},
                         {tile.right(), tile.bottom(), white, "bottom-right of the tile"},
                         {tile.left() - 1, tile.center().y(), peach, "left of the tile"},
                         {tile.right() + 1, tile.center().y(), peach, "right of the tile"}});
    // Exact matches are counted over the tile's 2544 pixels, so blended edge pixels add nothing. A
    // lower bound of 200 proves that the letter and the square are there without fixing their
    // outlines.
    int letter = 0, square = 0;
    for (int y = tile.top(); y <= tile.bottom(); ++y)
      for (int x = tile.left(); x <= tile.right(); ++x) {
        const QRgb c = panel.pixel(x, y);
        letter += c == magenta;
        square += c == grey;
      }
    EXPECT_GT(letter, 200) << "magenta letter";
    EXPECT_GT(square, 200) << "mid-grey square";
  }
}

// --- choice page ---------------------------------------------------------------------------

constexpr int pageWidth = 533, pageHeight = 419;

TEST(ChoicePage, FrameRunsOnePixelInWithAWhiteMarginLeftAndAbove) {
  const QImage page = picture_files::decoded("pagechoix.gif");
  ASSERT_EQ(page.size(), QSize(pageWidth, pageHeight));
  std::vector<Probe> probes;
  // Row 0 and column 0 belong to the margin, so each side of the frame starts at 1. On the right
  // and at the bottom there is no margin: the frame lies on the last column, 532, and the last
  // row, 418.
  for (int y = 0; y < pageHeight; ++y) {
    probes.push_back({0, y, white, "left margin"});
    if (y >= 1) probes.push_back({1, y, black, "left side of the frame"});
    if (y >= 1) probes.push_back({pageWidth - 1, y, black, "right side of the frame"});
  }
  for (int x = 0; x < pageWidth; ++x) {
    probes.push_back({x, 0, white, "top margin"});
    if (x >= 1) probes.push_back({x, 1, black, "top of the frame"});
    if (x >= 1) probes.push_back({x, pageHeight - 1, black, "bottom of the frame"});
  }
  expectProbes(page, probes);
}

TEST(ChoicePage, GroundIsCyanInsideTheFrame) {
  const QImage page = picture_files::decoded("pagechoix.gif");
  expectProbes(page, {{2, 2, cyan, "top-left inside the frame"},
                      {530, 416, cyan, "bottom-right inside the frame"},
                      {2, 200, cyan, "along the left side"},
                      {530, 200, cyan, "along the right side"},
                      {20, 400, cyan, "below the unipolar sketch"},
                      {500, 100, cyan, "right of the second text line"},
                      {250, 300, cyan, "left of the dashed line"}});
}

TEST(ChoicePage, DashedLineAtX272HasDashesOf24AndGapsOf8) {
  const QImage page = picture_files::decoded("pagechoix.gif");
  // The line covers 236 rows, which is seven periods of 32 and a last dash cut to 12 rows, 388 to
  // 399. Since it ends in black, the cyan probe just below it really shows where the line stops.
  constexpr int x = 272, top = 164, bottom = 399;
  std::vector<Probe> probes{{x, top - 1, cyan, "above the line"},
                            {x, bottom + 1, cyan, "below the line"}};
  for (int y = top; y <= bottom; ++y) {
    // Rows 164 to 187 are the first dash, 188 to 195 the first gap, and 196 starts the next dash.
    probes.push_back({x, y, (y - top) % 32 < 24 ? black : cyan, "dash pattern"});
    probes.push_back({x - 1, y, cyan, "left of the 1-pixel line"});
    probes.push_back({x + 1, y, cyan, "right of the 1-pixel line"});
  }
  expectProbes(page, probes);
}

TEST(ChoicePage, UsesExactlyTheNineNamedColours) {
  const QImage page = picture_files::decoded("pagechoix.gif");
  // Set equality works both ways: a blended pixel from smoothed drawing fails the test just as a
  // missing colour does.
  const QSet<QRgb> named{white, black, qRgb(255, 0, 0), qRgb(0, 0, 255),  qRgb(128, 0, 0),
                         cyan,  grey,  silver,          qRgb(255, 255, 0)};
  EXPECT_EQ(coloursOf(page), named);
}

// --- photograph ----------------------------------------------------------------------------

TEST(Photograph, IsA44PixelSquareShadedWithOverAHundredColours) {
  const QImage photo = picture_files::decoded("Picture18.gif");
  ASSERT_EQ(photo.size(), QSize(44, 44));
  EXPECT_GT(coloursOf(photo).size(), 100);
  // The photograph is shaded, so these two points are held to brightness limits, not to exact
  // colours.
  EXPECT_GT(qGray(photo.pixel(1, 1)), 220) << "light ground";
  EXPECT_LT(qGray(photo.pixel(27, 22)), 110) << "dark motor body";
}

// --- icon ----------------------------------------------------------------------------------

std::uint32_t le(const QByteArray& b, int at, int bytes) {
  // Icon files store numbers low byte first, so the loop starts at the highest byte: 28 00 00 00
  // in hexadecimal gives 40. The cast keeps a byte of 0x80 or more from being sign-extended over
  // the bytes already gathered.
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
  return v;
}

// The side of the square in pixels, the colour count in the directory entry, and the bits per
// pixel.
struct IconEntry {
  int size, colours, bits;
};
// The order matters: the tests use the position here as the image's index, both in the directory
// and in the list from readIcon().
constexpr std::array<IconEntry, 3> iconEntries{{{32, 16, 4}, {32, 2, 1}, {16, 16, 4}}};

TEST(Icon, FileHoldsThreeBitmapsWithMasksOfTheRightSizesAndDepths) {
  const QByteArray ico = picture_files::bytes("simulateur.ico");
  // A header of 6 bytes and three entries of 16 make 54, so the directory can be read below
  // without leaving the array.
  ASSERT_GE(ico.size(), 6 + 16 * 3);
  EXPECT_EQ(le(ico, 0, 2), 0u);
  EXPECT_EQ(le(ico, 2, 2), 1u) << "an icon, not a cursor";
  ASSERT_EQ(le(ico, 4, 2), 3u);
  for (int i = 0; i < 3; ++i) {
    const IconEntry& want = iconEntries[i];
    // The entries start at bytes 6, 22 and 38.
    const int entry = 6 + 16 * i;
    SCOPED_TRACE("image " + std::to_string(i));
    EXPECT_EQ(static_cast<unsigned char>(ico[entry]), want.size);
    EXPECT_EQ(static_cast<unsigned char>(ico[entry + 1]), want.size);
    EXPECT_EQ(static_cast<unsigned char>(ico[entry + 2]), want.colours);
    EXPECT_EQ(le(ico, entry + 6, 2), static_cast<std::uint32_t>(want.bits));
    const std::uint32_t bytes = le(ico, entry + 8, 4), offset = le(ico, entry + 12, 4);
    // The bitmap header is read at this offset next, so an entry pointing past the end of the file
    // must stop the test here.
    ASSERT_LE(offset + bytes, static_cast<std::uint32_t>(ico.size()));
    // BITMAPINFOHEADER, palette, XOR rows and AND rows each padded to 4 bytes.
    const int xorRow = (want.size * want.bits + 31) / 32 * 4, andRow = (want.size + 31) / 32 * 4;
    // For the 32-pixel image of 4 bits, a colour row takes 16 bytes and a mask row 4, so the size
    // is 40 + 64 + 32 * 20 = 744. The 1-bit image gives 40 + 8 + 32 * 8 = 304, and the small one
    // 40 + 64 + 16 * 12 = 296.
    EXPECT_EQ(bytes, static_cast<std::uint32_t>(40 + 4 * (1 << want.bits) +
                                                want.size * (xorRow + andRow)));
    EXPECT_EQ(le(ico, offset, 4), 40u);
    EXPECT_EQ(le(ico, offset + 4, 4), static_cast<std::uint32_t>(want.size));
    EXPECT_EQ(le(ico, offset + 8, 4), static_cast<std::uint32_t>(2 * want.size))
        << "height counts the mask";
    EXPECT_EQ(le(ico, offset + 14, 2), static_cast<std::uint32_t>(want.bits));
  }
}

std::vector<QImage> readIcon() {
  QByteArray bytes = picture_files::bytes("simulateur.ico");
  // The buffer works on the array and the reader on the buffer, so both must stay alive until the
  // last image is read.
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "ico");
  std::vector<QImage> images;
  for (int i = 0; i < reader.imageCount(); ++i) {
    reader.jumpToImage(i);
    // One common format lets the tests read the mask as alpha and compare pixels directly,
    // whatever depth the image was stored in.
    images.push_back(reader.read().convertToFormat(QImage::Format_ARGB32));
  }
  return images;
}

// Used for membership alone, to check the 4-bit images; the order of the entries has no effect.
constexpr std::array<QRgb, 16> vga{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// Extents of the opaque pixels that satisfy `keep`.
template <typename Keep>
QRect extentOf(const QImage& image, Keep keep) {
  // Starts as a null rectangle, which a union ignores, so the first match sets it and later ones
  // widen it. With no match it stays null, and isEmpty() is then true.
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) == 255 && keep(image.pixel(x, y))) r |= QRect(x, y, 1, 1);
  return r;
}

TEST(Icon, ReadsBackInPaletteColoursWithTransparencyAroundTheSheetAndShadow) {
  const std::vector<QImage> images = readIcon();
  // The loops below index three images, so a shorter list must end the test first.
  ASSERT_EQ(images.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    ASSERT_EQ(images[i].size(), QSize(iconEntries[i].size, iconEntries[i].size));
    for (int y = 0; y < images[i].height(); ++y)
      for (int x = 0; x < images[i].width(); ++x) {
        const QRgb c = images[i].pixel(x, y);
        // A partly transparent pixel ends the test at once, whereas wrong colours are gathered so
        // that they are all listed.
        ASSERT_TRUE(qAlpha(c) == 0 || qAlpha(c) == 255) << "mask is all or nothing";
        // The colour stored under a transparent pixel is never seen, so it need not be in the
        // palette.
        if (qAlpha(c) == 0) continue;
        const bool allowed = iconEntries[i].bits == 1
                                 ? (c == black || c == white)
                                 : std::find(vga.begin(), vga.end(), c) != vga.end();
        EXPECT_TRUE(allowed) << describe(c) << " at (" << x << "," << y << ")";
      }
  }
  // Alpha8 drops the colours, leaving the masks to be compared. The third image has another size
  // and cannot take part.
  EXPECT_EQ(images[0].convertToFormat(QImage::Format_Alpha8),
            images[1].convertToFormat(QImage::Format_Alpha8))
      << "the black and white image has the same shape";
}

TEST(Icon, SheetAndShadowSpanTheirPlacesInBothSizes) {
  const std::vector<QImage> images = readIcon();
  ASSERT_EQ(images.size(), 3u);
  struct Place {
    int image;
    QRect sheet;
    int shadowRight;
    // Above, left and right of everything, above the slanted top edge at the left and below
    // the sheet's lower left corner, where the shadow does not reach.
    std::array<QRect, 5> clear;
  };
  // Image 1 is left out because the test before this one requires it to have the same mask as
  // image 0.
  const std::array<Place, 2> places{{
      {0,
       QRect(QPoint(5, 6), QPoint(22, 26)),
       28,
       {QRect(0, 0, 32, 6), QRect(0, 0, 5, 32), QRect(29, 0, 3, 32), QRect(5, 6, 5, 3),
        QRect(5, 27, 5, 5)}},
      {2,
       QRect(QPoint(2, 3), QPoint(11, 13)),
       14,
       {QRect(0, 0, 16, 3), QRect(0, 0, 2, 16), QRect(15, 0, 1, 16), QRect(2, 3, 3, 3),
        QRect(2, 14, 3, 2)}},
  }};
  for (const Place& place : places) {
    SCOPED_TRACE("image " + std::to_string(place.image));
    const QImage& icon = images[place.image];
    const auto isShadow = [](QRgb c) { return c == grey; };
    // Grey is all that separates shadow from sheet: a grey pixel drawn inside the sheet would
    // count as shadow and could move its left edge.
    const QRect sheet = extentOf(icon, [&](QRgb c) { return !isShadow(c); });
    const QRect shadow = extentOf(icon, isShadow);
    EXPECT_EQ(sheet, place.sheet);
    EXPECT_EQ(shadow.right(), place.shadowRight);
    EXPECT_GT(shadow.left(), sheet.left()) << "the shadow falls to the right";
    EXPECT_GT(shadow.bottom(), sheet.bottom()) << "the shadow falls downwards";
    // These areas close in on the drawing from outside. In the large icon the right-hand one
    // starts at column 29, directly after the shadow's last column, 28, so a drawing one pixel too
    // wide fails.
    for (const QRect& clear : place.clear)
      for (int y = clear.top(); y <= clear.bottom(); ++y)
        for (int x = clear.left(); x <= clear.right(); ++x)
          EXPECT_EQ(qAlpha(icon.pixel(x, y)), 0) << "transparent at (" << x << "," << y << ")";
    // The title band climbs in four steps across the sheet.
    QSet<int> bandTops;
    // For each column the first cyan pixel from the top gives the height of the band there, and
    // the break ignores those below it. The set keeps distinct heights, so its size is the number
    // of steps; a column without cyan adds none.
    for (int x = sheet.left(); x <= sheet.right(); ++x)
      for (int y = 0; y < icon.height(); ++y)
        if (icon.pixel(x, y) == cyan) {
          bandTops.insert(y);
          break;
        }
    EXPECT_EQ(bandTops.size(), 4);
    EXPECT_FALSE(extentOf(icon, [](QRgb c) { return c == silver; }).isEmpty())
        << "silver shading under the title band";
  }
}

}  // namespace
