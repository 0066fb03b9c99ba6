// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-replay: drives the form model from a script on standard input, one command a
// line, and prints what the form shows. The window runs the very same model and procedures.
#include <charconv>
#include <iostream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "clock.h"
#include "layers.h"
#include "layout.h"
#include "procedures.h"

namespace {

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

// Runs one script line; false when the line is not a command of the language.
bool perform(const std::vector<std::string_view>& w, sim::Simulateur& form,
             sim::SimulatedClock& clock) {
  if (w.size() == 1) {
    if (const sim::Procedure* p = sim::findProcedure(w[0])) {
      clock.run(p->run);
      if (form.ended()) std::cout << "end\n";
      return true;
    }
    if (w[0] == "state") {
      std::cout << state(form) << '\n';
      return true;
    }
  }
  if (w[0] == "seen" && (w.size() == 1 || w.size() == 3)) {
    long long x = 300, y = 300;
    if (w.size() == 3) {
      auto px = integer(w[1], true), py = integer(w[2], true);
      if (!px || !py) return false;
      x = *px;
      y = *py;
    }
    const bool inRange = x >= 0 && y >= 0 && x <= std::numeric_limits<int>::max() &&
                         y <= std::numeric_limits<int>::max();
    const sim::Layer* layer =
        inRange ? sim::seenLayer(form, static_cast<int>(x), static_cast<int>(y)) : nullptr;
    std::cout << (layer ? layer->name : "none") << '\n';
    return true;
  }
  if (w[0] == "advance" && w.size() == 2) {
    auto ms = integer(w[1], false);
    // The clock counts a whole period past the end: a time that leaves no room for one is refused.
    constexpr long long kLatest =
        std::numeric_limits<long long>::max() - std::numeric_limits<int>::max();
    if (!ms || *ms < 0 || *ms > kLatest - clock.now()) return false;
    clock.advance(*ms);
    return true;
  }
  if (w[0] == "set" && w.size() == 3) {
    sim::ScrollBar* bar = form::barNumbered(form, form::barNumber(w[1]));
    auto value = integer(w[2], true);
    if (!bar || !value) return false;
    bar->setValue(*value);
    return true;
  }
  return false;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  sim::Simulateur form;
  sim::SimulatedClock clock(form);
  std::string line;
  for (long number = 1; std::getline(std::cin, line); ++number) {
    const auto w = words(line);
    if (w.empty() || w[0].front() == '#') continue;
    if (!perform(w, form, clock)) {
      std::cout.flush();
      std::cerr << "simulateur-replay: line " << number << ": not understood: " << line << '\n';
      return 2;
    }
    if (form.ended()) return 0;
  }
  return 0;
}
