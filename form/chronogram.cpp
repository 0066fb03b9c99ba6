// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/chronogram.h"

#include <cstdlib>

#include "form/descriptions.h"
#include "form/layout.h"
#include "form/seen.h"
#include "form/switches.h"

namespace form {
namespace {

// A true minus sign, which a screen reader reads "moins".
constexpr std::string_view kMinus = "\u2212";

using enum ChronogramRowKind;

// clang-format off
constexpr std::array<ChronogramRow, 8> kUnipolarRows = {{
    {"Pas", Pas, 0},
    {"A", Switch, 0}, {"B", Switch, 1}, {"C", Switch, 2}, {"D", Switch, 3},
    {"Ph1", Winding, 1}, {"Ph2", Winding, 2},
    {"Rotor", Rotor, 0},
}};
constexpr std::array<ChronogramRow, 12> kBipolarRows = {{
    {"Pas", Pas, 0},
    {"k1", Switch, 0}, {"k2", Switch, 1}, {"k3", Switch, 2}, {"k4", Switch, 3},
    {"k5", Switch, 4}, {"k6", Switch, 5}, {"k7", Switch, 6}, {"k8", Switch, 7},
    {"Ph1", Winding, 1}, {"Ph2", Winding, 2},
    {"Rotor", Rotor, 0},
}};
// clang-format on

const Step* findStep(std::string_view picture) {
  for (const Step& s : kSteps) {
    if (s.picture == picture) return &s;
  }
  return nullptr;
}

// The signed whole number, with a true minus sign.
std::string signedText(long long n) {
  return n < 0 ? std::string(kMinus) + std::to_string(-n) : std::to_string(n);
}

}  // namespace

ChronogramColumn columnOf(std::string_view picture, int pas, long long ms, int counted,
                          std::string_view before) {
  ChronogramColumn c;
  c.pas = pas;
  c.ms = ms;
  c.counted = counted;
  const Step* step = findStep(picture);
  if (step == nullptr) return c;
  c.picture = step->picture;
  c.rotor = step->rotor;
  // A winding's current is positive when it makes the upper (Ph1) or the left (Ph2) tip south:
  // half-winding A or C on a unipolar supply, k1 with k4 or k5 with k8 on a bipolar one.
  const auto current = [](form::Pole first) { return first == 's' ? 1 : first == 'n' ? -1 : 0; };
  c.ph1 = current(step->poles.upper);
  c.ph2 = current(step->poles.left);
  for (const auto& row : kUnipolarSwitches) {
    if (row.picture != picture) continue;
    c.supply = 1;
    for (std::size_t i = 0; i < row.values.size(); ++i) c.switches.at(i) = row.values.at(i);
  }
  for (const auto& row : kBipolarSwitches) {
    if (row.picture != picture) continue;
    c.supply = 2;
    c.switches = row.values;
  }
  if (const Step* from = findStep(before)) {
    // The rotor turns the short way; half a turn, either way alike, goes the way it stepped.
    int ccw = ((from->rotor - step->rotor) % 360 + 360) % 360;
    if (ccw > 180 || (ccw == 180 && counted < 0)) ccw -= 360;
    c.turned = ccw;
  }
  return c;
}

std::span<const ChronogramRow> chronogramRows(int supply) {
  if (supply == 2) return kBipolarRows;
  return kUnipolarRows;
}

std::string chronogramHeader(const ChronogramColumn& column) {
  return std::to_string(column.ms) + " ms";
}

int chronogramLevel(const ChronogramRow& row, const ChronogramColumn& column) {
  switch (row.kind) {
    case Switch:
      return column.switches.at(std::size_t(row.index));
    case Winding:
      return row.index == 1 ? column.ph1 : column.ph2;
    case Pas:
    case Rotor:
      break;
  }
  return 0;
}

std::string chronogramCell(const ChronogramRow& row, const ChronogramColumn& column) {
  switch (row.kind) {
    case Pas:
      return std::to_string(column.pas);
    case Switch:
      return std::to_string(chronogramLevel(row, column));
    case Winding: {
      const int level = chronogramLevel(row, column);
      return level > 0 ? "+" : level < 0 ? std::string(kMinus) : "0";
    }
    case Rotor:
      return std::to_string(column.rotor) + "°";
  }
  return {};
}

NextStep nextStepOf(const sim::Simulateur& form) {
  if (form.pas == 0) return {false, kNextStepBeforeRun};
  if (form.typealim != 1 && form.typealim != 2) return {false, kNextStepNoSupply};
  if (stepping(form)) return {false, kNextStepRunning};
  const int direction = form.HScroll3.Value();
  if (direction != 0 && direction != 10) return {false, kNextStepBetweenEnds};
  return {true, kNextStepDescription};
}

sim::Run nextStepProcedure(const sim::Simulateur& form) {
  const bool reverse = form.HScroll3.Value() == 10;
  if (form.typealim == 1) return routeOf(reverse ? "Timer5" : "Timer1");
  if (form.typealim == 2) return routeOf(reverse ? "Timer4" : "Timer2");
  return nullptr;
}

void Chronogram::clear(int supply) {
  *this = {};
  supply_ = supply == 2 ? 2 : 1;
}

void Chronogram::add(const ChronogramColumn& column) {
  if (column.supply != supply_) {
    first_ = size_ = 0;
    added_ = 0;
    supply_ = column.supply == 2 ? 2 : 1;
  }
  ++added_;
  if (size_ < ring_.size()) {
    ring_.at((first_ + size_++) % ring_.size()) = column;
  } else {
    ring_.at(first_) = column;
    first_ = (first_ + 1) % ring_.size();
  }
  steps_ += column.counted;
  degrees_ += column.turned;
}

const ChronogramColumn& Chronogram::column(std::size_t i) const {
  return ring_.at((first_ + i) % ring_.size());
}

std::string Chronogram::stepsText() const {
  return std::string(kStepsCaption) + " : " + signedText(steps_);
}

std::string Chronogram::angleText() const {
  // Turns to the thousandth, which a multiple of 45° always is, without trailing zeros.
  const long long thousandths = std::llabs(degrees_) * 1000 / 360;
  std::string turns = std::to_string(thousandths / 1000);
  long long fraction = thousandths % 1000;
  if (fraction != 0) {
    std::string digits = std::to_string(1000 + fraction).substr(1);
    while (digits.back() == '0') digits.pop_back();
    turns += "," + digits;
  }
  if (degrees_ < 0) turns = std::string(kMinus) + turns;
  // French writes one turn and less in the singular.
  const bool plural = std::llabs(degrees_) >= 720;
  return std::string(kAngleCaption) + " : " + signedText(degrees_) + "° (" + turns +
         (plural ? " tours)" : " tour)");
}

}  // namespace form
