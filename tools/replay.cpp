// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-replay: drives the form model from a script on standard input, one command a
// line, and prints what the form shows. The window runs the very same model and procedures.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form/layout.h"
#include "logic/clock.h"
#include "logic/layers.h"
#include "logic/procedures.h"

namespace {

// The longest line a script may hold, in bytes; a longer one is refused without being read
// further, so that endless input without a newline takes no more memory than this.
constexpr size_t kLongestLine = 4096;
// How many characters of a refused line its message quotes.
constexpr size_t kQuoted = 60;

// A refused line as its message shows it: every byte outside printable ASCII, and the
// backslash, written as an escape so that no control byte reaches the terminal; cut after
// kQuoted characters, with "..." when some are left out.
std::string quoted(std::string_view line) {
  std::string out;
  for (const char byte : line) {
    if (out.size() >= kQuoted) return out + "...";
    const auto c = static_cast<unsigned char>(byte);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      constexpr std::string_view kHex = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

enum class Read { kLine, kEnd, kTooLong, kError };

// Reads the next line of in into line, without its newline; a last line without one counts.
// Stops at kLongestLine + 1 bytes (kTooLong), and tells a read error from the end of input.
Read readLine(std::FILE* in, std::string& line) {
  line.clear();
  for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
    if (c == '\n') return Read::kLine;
    line += static_cast<char>(c);
    if (line.size() > kLongestLine) return Read::kTooLong;
  }
  if (std::ferror(in)) return Read::kError;
  return line.empty() ? Read::kEnd : Read::kLine;
}

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// A whole number; one beyond the range of long long saturates, as any integer is a valid move.
std::optional<long long> integer(std::string_view text, bool saturate) {
  long long value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  // from_chars takes a minus sign, so "+-5" would pass for -5.
  if (first != last && *first == '-' && first != text.data()) return std::nullopt;
  auto [end, error] = std::from_chars(first, last, value);
  if (end != last || first == last) return std::nullopt;
  if (error == std::errc::result_out_of_range) {
    if (!saturate) return std::nullopt;
    return text.front() == '-' ? std::numeric_limits<long long>::min()
                               : std::numeric_limits<long long>::max();
  }
  if (error != std::errc()) return std::nullopt;
  return value;
}

std::string onOff(const sim::Timer& t) {
  return std::string(t.Enabled() ? "on/" : "off/") + std::to_string(t.Interval());
}

std::string state(const sim::Simulateur& f) {
  std::ostringstream out;
  out << "pas=" << f.pas << " typealim=" << f.typealim << " etat=" << f.etat
      << " Label3=" << f.Label3.Caption << " HScroll1=" << f.HScroll1.Value()
      << " HScroll2=" << f.HScroll2.Value() << " HScroll3=" << f.HScroll3.Value();
  for (int n = 1; n <= 5; ++n) out << " Timer" << n << '=' << onOff(f.timer(n));
  out << " visible=";
  const char* separator = "";
  sim::forEachVisibleLayer(f, [&](const sim::Layer& layer) {
    out << separator << layer.name;
    separator = ",";
  });
  return out.str();
}

// Why a line was refused, or nothing when it ran.
using Refusal = std::optional<std::string>;
const Refusal kRan = std::nullopt;
const Refusal kNotUnderstood = "not understood";

// Runs one script line, appending what it prints to out; says why when it is not a command of
// the language or cannot be honoured.
Refusal perform(const std::vector<std::string_view>& w, sim::Simulateur& form,
                sim::SimulatedClock& clock, std::string& out) {
  if (w.size() == 1) {
    if (const sim::Procedure* p = sim::findProcedure(w[0])) {
      clock.run(p->run);
      if (form.ended()) out += "end\n";
      return kRan;
    }
    if (w[0] == "state") {
      out += state(form) + '\n';
      return kRan;
    }
  }
  if (w[0] == "seen" && (w.size() == 1 || w.size() == 3)) {
    long long x = 300, y = 300;
    if (w.size() == 3) {
      auto px = integer(w[1], true), py = integer(w[2], true);
      if (!px || !py) return kNotUnderstood;
      x = *px;
      y = *py;
    }
    const bool inRange = x >= 0 && y >= 0 && x <= std::numeric_limits<int>::max() &&
                         y <= std::numeric_limits<int>::max();
    const sim::Layer* layer =
        inRange ? sim::seenLayer(form, static_cast<int>(x), static_cast<int>(y)) : nullptr;
    out += layer ? layer->name : "none";
    out += '\n';
    return kRan;
  }
  if (w[0] == "advance" && w.size() == 2) {
    auto ms = integer(w[1], true);
    if (!ms || *ms < 0) return kNotUnderstood;
    // The clock counts a whole period past the end: a time that leaves no room for one is refused.
    constexpr long long kLatest =
        std::numeric_limits<long long>::max() - std::numeric_limits<int>::max();
    if (*ms > kLatest - clock.now()) {
      return "the clock's limit is reached: at most " + std::to_string(kLatest - clock.now()) +
             " ms more";
    }
    clock.advance(*ms);
    return kRan;
  }
  if (w[0] == "set" && w.size() == 3) {
    sim::ScrollBar* bar = form::barNumbered(form, form::barNumber(w[1]));
    auto value = integer(w[2], true);
    if (!bar || !value) return kNotUnderstood;
    bar->setValue(*value);
    return kRan;
  }
  return kNotUnderstood;
}

}  // namespace

// True when the output took everything written to it; otherwise false, after saying so with the
// system's reason. errno is cleared before the write, so that it holds the write's own error.
bool outputTook() {
  if (std::cout) return true;
  const int error = errno;
  std::cerr << "simulateur-replay: cannot write the output"
            << (error ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
  return false;
}

// Writes text to the output; false, after saying so, when the output refuses it. A full buffer
// is written out here, so that output that cannot be written stops the script at once instead
// of at the end of its input.
bool written(std::string_view text) {
  errno = 0;
  std::cout << text;
  return outputTook();
}

// Flushes the output; false, after saying so, when it could not be written.
bool flushed() {
  errno = 0;
  std::cout.flush();
  return outputTook();
}

int main() {
  std::ios::sync_with_stdio(false);
  sim::Simulateur form;
  sim::SimulatedClock clock(form);
  std::string line, out;
  for (long number = 1;; ++number) {
    const Read read = readLine(stdin, line);
    if (read == Read::kEnd) break;
    if (read == Read::kError) {
      const int error = errno;
      if (!flushed()) return 1;
      std::cerr << "simulateur-replay: cannot read the script: " << std::strerror(error) << '\n';
      return 1;
    }
    if (read == Read::kTooLong) {
      if (!flushed()) return 1;
      std::cerr << "simulateur-replay: line " << number << ": longer than " << kLongestLine
                << " bytes: " << quoted(line) << '\n';
      return 2;
    }
    const auto w = words(line);
    if (w.empty() || w[0].front() == '#') continue;
    out.clear();
    if (const Refusal refusal = perform(w, form, clock, out)) {
      if (!flushed()) return 1;
      std::cerr << "simulateur-replay: line " << number << ": " << *refusal << ": " << quoted(line)
                << '\n';
      return 2;
    }
    if (!written(out)) return 1;
    if (form.ended()) break;
  }
  return flushed() ? 0 : 1;
}
