// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-font-rename: writes a TrueType font under a private family name, so that no font
// installed on the machine can stand in for the one the program carries.
//   simulateur-font-rename <in.ttf> <out.ttf> <old name> <new name>
// The family, full, unique and PostScript names (and their typographic variants) have <old name>
// replaced by <new name>, which must be as long, so that every record keeps its place. The
// copyright, trademark and licence records are left as they are. The table and file checksums
// are made right again. Plain C++: it runs at build time before anything is drawn.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

uint32_t read16(const Bytes& b, size_t at) {
  if (at + 2 > b.size()) throw std::runtime_error("the font is cut short");
  return uint32_t(b[at]) << 8 | b[at + 1];
}

uint32_t read32(const Bytes& b, size_t at) {
  return read16(b, at) << 16 | read16(b, at + 2);
}

void write32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = static_cast<unsigned char>(v >> (24 - 8 * i));
}

// The OpenType checksum: the sum of the big-endian 32-bit words, the tail padded with zeros.
uint32_t checksum(const Bytes& b, size_t from, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; i += 4) {
    uint32_t word = 0;
    for (size_t j = 0; j < 4; ++j) {
      word = word << 8 | (i + j < length && from + i + j < b.size() ? b[from + i + j] : 0);
    }
    sum += word;
  }
  return sum;
}

// The names that present the family to a user or to a font matcher.
bool namesTheFamily(uint32_t nameId) {
  switch (nameId) {
    case 1:   // family
    case 3:   // unique identifier
    case 4:   // full name
    case 6:   // PostScript name
    case 16:  // typographic family
    case 18:  // compatible full name (Macintosh)
    case 21:  // WWS family
      return true;
    default:
      return false;
  }
}

// Replaces every `from` by `to` in one record; `wide` records are UTF-16BE, others one byte a
// character. The names are plain ASCII. The number of replacements made.
int replaceIn(Bytes& font, size_t at, size_t length, const std::string& from, const std::string& to,
              bool wide) {
  const size_t step = wide ? 2 : 1;
  const size_t span = from.size() * step;
  int replaced = 0;
  for (size_t i = 0; i + span <= length; i += step) {
    bool match = true;
    for (size_t k = 0; k < from.size() && match; ++k) {
      const size_t c = at + i + k * step;
      match = (!wide || font[c] == 0) && font[c + step - 1] == static_cast<unsigned char>(from[k]);
    }
    if (!match) continue;
    for (size_t k = 0; k < to.size(); ++k) {
      font[at + i + k * step + step - 1] = static_cast<unsigned char>(to[k]);
    }
    ++replaced;
    i += span - step;
  }
  return replaced;
}

void rename(Bytes& font, const std::string& from, const std::string& to) {
  const uint32_t tables = read16(font, 4);
  size_t nameEntry = 0, headEntry = 0;
  for (uint32_t t = 0; t < tables; ++t) {
    const size_t entry = 12 + 16 * size_t(t);
    const std::string tag(font.begin() + long(entry), font.begin() + long(entry) + 4);
    if (tag == "name") nameEntry = entry;
    if (tag == "head") headEntry = entry;
  }
  if (nameEntry == 0 || headEntry == 0) throw std::runtime_error("no name or head table");
  const size_t name = read32(font, nameEntry + 8), nameLength = read32(font, nameEntry + 12);
  const size_t head = read32(font, headEntry + 8), headLength = read32(font, headEntry + 12);
  if (name + nameLength > font.size() || head + 12 > font.size()) {
    throw std::runtime_error("a table lies beyond the end of the font");
  }

  const uint32_t records = read16(font, name + 2);
  const size_t strings = name + read16(font, name + 4);
  int replaced = 0;
  for (uint32_t r = 0; r < records; ++r) {
    const size_t record = name + 6 + 12 * size_t(r);
    const uint32_t platform = read16(font, record), nameId = read16(font, record + 6);
    const size_t length = read16(font, record + 8), offset = read16(font, record + 10);
    if (!namesTheFamily(nameId)) continue;
    if (strings + offset + length > name + nameLength) throw std::runtime_error("bad name record");
    replaced += replaceIn(font, strings + offset, length, from, to, platform == 0 || platform == 3);
  }
  if (replaced == 0) throw std::runtime_error("the font's names do not hold \"" + from + "\"");

  write32(font, nameEntry + 4, checksum(font, name, nameLength));
  // The whole file sums to 0xB1B0AFBA once the head's adjustment (zero while summing) is in.
  write32(font, head + 8, 0);
  write32(font, headEntry + 4, checksum(font, head, headLength));
  write32(font, head + 8, 0xB1B0AFBAu - checksum(font, 0, font.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: simulateur-font-rename IN.ttf OUT.ttf OLD-NAME NEW-NAME\n");
    return 2;
  }
  try {
    const std::string from = argv[3], to = argv[4];
    if (from.size() != to.size() || from.empty()) {
      throw std::runtime_error("the new name must be as long as the old one");
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) throw std::runtime_error("cannot open the font");
    Bytes font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (font.size() < 12) throw std::runtime_error("the font is cut short");
    rename(font, from, to);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    out.close();
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "simulateur-font-rename: %s: %s\n", argv[1], error.what());
    return 1;
  }
  return 0;
}
