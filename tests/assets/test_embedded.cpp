// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The library assets hands the window every file drawn at build time, byte for byte, under its
// file name, and nothing under any other name.

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "assets/assets.h"
#include "tests/assets/picture_files.h"

namespace {

// Two name lists, one for the drawn pictures with the icon and one for the fonts, state what the
// embedded library must hold, and the tests compare them with what assets::all and assets::find
// return. The drawn files are read again through picture_files::bytes and compared in full, while
// the fonts are checked by name and by their first four bytes. A file added to the library has to
// be added to one of these lists too, or the comparison of names fails.
const std::set<std::string_view> drawnFiles{
    "Picture1.gif",  "Picture2.gif",  "Picture3.gif",  "Picture4.gif",  "Picture5.gif",
    "Picture6.gif",  "Picture7.gif",  "Picture8.gif",  "Picture9.gif",  "Picture10.gif",
    "Picture11.gif", "Picture12.gif", "Picture13.gif", "Picture14.gif", "Picture15.gif",
    "Picture16.gif", "Picture17.gif", "Picture18.gif", "pagechoix.gif", "simulateur.ico"};
const std::set<std::string_view> windowFonts{"SimulateurSans-Bold.ttf",
                                             "SimulateurSans-BoldItalic.ttf"};

// With both end iterators given, std::equal also returns false when the lengths differ. The cast
// is needed because plain char may be signed: byte 0xFF would then be -1 and not equal 255.
bool same(std::span<const unsigned char> embedded, const QByteArray& file) {
  return std::equal(embedded.begin(), embedded.end(), file.begin(), file.end(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
}

TEST(Embedded, HoldsTheDrawnFilesAndTheWindowFontsOnce) {
  // A multiset keeps duplicates, so a name embedded twice makes the two sides differ.
  std::multiset<std::string_view> names;
  for (const assets::Asset& asset : assets::all()) names.insert(asset.name);
  std::multiset<std::string_view> expected(drawnFiles.begin(), drawnFiles.end());
  expected.insert(windowFonts.begin(), windowFonts.end());
  EXPECT_EQ(names, expected);
}

TEST(Embedded, FindsEachDrawnFileWithTheBytesWrittenAtBuildTime) {
  for (std::string_view name : drawnFiles) {
    const QByteArray file = picture_files::bytes(std::string(name));
    // An unknown name yields an empty result, which would match an empty file, so emptiness is
    // ruled out first.
    ASSERT_FALSE(file.isEmpty()) << name;
    EXPECT_TRUE(same(assets::find(name), file)) << name;
  }
}

TEST(Embedded, FindsTheWindowFontsAsTrueTypeFiles) {
  for (std::string_view name : windowFonts) {
    const auto bytes = assets::find(name);
    ASSERT_GT(bytes.size(), 4u) << name;
    // The sfnt version of a TrueType font: 0x00010000.
    EXPECT_TRUE(bytes[0] == 0 && bytes[1] == 1 && bytes[2] == 0 && bytes[3] == 0) << name;
  }
}

TEST(Embedded, FindsNothingUnderANameItDoesNotHold) {
  EXPECT_TRUE(assets::find("Picture19.gif").empty());
  // Lookup is case-sensitive and needs the extension.
  EXPECT_TRUE(assets::find("picture1.gif").empty());
  EXPECT_TRUE(assets::find("Picture1").empty());
  EXPECT_TRUE(assets::find("").empty());
}

}  // namespace
