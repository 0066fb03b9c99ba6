// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A form Simulateur under the simulated clock, driven as the user and the run-time drive it,
// with the picture seen in the main area read after each tick.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "logic/clock.h"
#include "logic/layers.h"
#include "logic/procedures.h"

namespace sim {

// How a failed comparison prints the form: its variables, bars, timers and visible layers.
inline void PrintTo(const Simulateur& f, std::ostream* out) {
  *out << "pas=" << f.pas << " typealim=" << f.typealim << " etat=" << f.etat
       << " Label3=" << f.Label3.Caption << " HScroll=" << f.HScroll1.Value() << ','
       << f.HScroll2.Value() << ',' << f.HScroll3.Value() << " Timers=";
  for (int n = 1; n <= 5; ++n) {
    *out << (f.timer(n).Enabled() ? "on/" : "off/") << f.timer(n).Interval() << (n < 5 ? "," : "");
  }
  *out << " visible=";
  forEachVisibleLayer(f, [&](const Layer& layer) { *out << layer.name << ' '; });
  if (f.ended()) *out << "ended";
}

}  // namespace sim

namespace simtest {

enum class Supply { Unipolar = 1, Bipolar = 2 };
// Values of the step mode bar HScroll2.
enum class Mode { Full = 0, Half = 10 };
// Values of the direction bar HScroll3.
enum class Direction { Forward = 0, Reverse = 10 };

inline const char* name(Supply s) {
  return s == Supply::Unipolar ? "unipolar" : "bipolar";
}
inline const char* name(Mode m) {
  return m == Mode::Full ? "full" : "half";
}
inline const char* name(Direction d) {
  return d == Direction::Forward ? "forward" : "reverse";
}

// A GoogleTest name made of the words of a description.
inline std::string testName(std::string_view words) {
  std::string out;
  for (char c : words) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return out;
}

// "PictureN" for a unipolar picture number, shifted by 9 in bipolar supply.
inline std::string picture(Supply s, int unipolarNumber) {
  return "Picture" + std::to_string(s == Supply::Unipolar ? unipolarNumber : unipolarNumber + 9);
}

// The same for a list of pictures.
inline std::vector<std::string> pictures(Supply s, const std::vector<int>& unipolarNumbers) {
  std::vector<std::string> out;
  out.reserve(unipolarNumbers.size());
  for (int n : unipolarNumbers) out.push_back(picture(s, n));
  return out;
}

class Form {
 public:
  sim::Simulateur form;
  sim::SimulatedClock clock{form};

  Form() = default;
  ~Form() = default;
  // A copy's clock would still drive the original form.
  Form(const Form&) = delete;
  Form(Form&&) = delete;
  Form& operator=(const Form&) = delete;
  Form& operator=(Form&&) = delete;

  // Runs the named event procedure now, as the run-time would.
  void click(std::string_view procedure) {
    const sim::Procedure* p = sim::findProcedure(procedure);
    ASSERT_NE(p, nullptr) << procedure;
    clock.run(p->run);
  }

  // The name of the layer seen at (x, y) twips, or "none".
  std::string seen(int x = 300, int y = 300) const {
    const sim::Layer* layer = sim::seenLayer(form, x, y);
    return layer ? std::string(layer->name) : "none";
  }

  // The user moves bar n (1 .. 3) to value; the bar keeps it within its range.
  void set(int bar, long long value) {
    (bar == 1 ? form.HScroll1 : bar == 2 ? form.HScroll2 : form.HScroll3).setValue(value);
  }

  void advance(long long ms) { clock.advance(ms); }

  // Opens "Alimentation", picks the supply, sets the bars and clicks "Lancer Démo".
  void start(Supply s, Mode m, Direction d, int speed = 100) {
    click("alim_Click");
    click(s == Supply::Unipolar ? "Unipolaire_Click" : "bipolaire_Click");
    set(1, speed);
    set(2, static_cast<int>(m));
    set(3, static_cast<int>(d));
    click("Command1_Click");
  }

  // The timer of the enabled pair that the direction bar lets step (the forward one when the
  // bar is between its ends).
  int stepper() const {
    const bool reverse = form.HScroll3.Value() == 10;
    if (form.typealim == 2) return reverse ? 4 : 2;
    return reverse ? 5 : 1;
  }

  // Lets time pass up to timer n's next tick and returns the picture then seen.
  std::string tickOf(int n) {
    const long long due = clock.due(n);
    EXPECT_GE(due, clock.now()) << "Timer" << n << " is not running";
    if (due < clock.now()) return "(Timer" + std::to_string(n) + " stopped)";
    clock.advance(due - clock.now());
    return seen();
  }

  // Lets time pass up to the stepping timer's next tick and returns the picture then seen. A
  // reverse timer still at period 0 first waits for the forward timer's tick to pass it one.
  std::string step() {
    const int forward = form.typealim == 2 ? 2 : 1;
    if (clock.due(stepper()) < 0 && clock.due(forward) >= 0) tickOf(forward);
    return tickOf(stepper());
  }

  // The pictures seen after each of the next count ticks of the stepping timer.
  std::vector<std::string> steps(int count) {
    std::vector<std::string> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.push_back(step());
    return out;
  }

  // A demo started and run through two whole cycles, so that nothing of an earlier run is left.
  void startAndRunCycles(Supply s, Mode m, Direction d) {
    start(s, m, d);
    steps(16);
  }

  // Steps until pas reads p; fails after a whole cycle without reaching it.
  void stepUntilPas(int p) {
    for (int i = 0; i < 9 && form.pas != p; ++i) step();
    EXPECT_EQ(form.pas, p);
  }
};

// A time of at least 100 s congruent to time modulo a whole period of a steady run at that
// speed, lcm(20, 8 x speed): the poller's period and eight steps, a whole cycle of either mode.
inline long long congruentTime(long long time, int speed) {
  const long long cycle = 8LL * std::max(speed, 1);
  long long period = cycle;
  while (period % 20 != 0) period += cycle;
  long long congruent = time % period;
  while (congruent < 100'000) congruent += period;
  return congruent;
}

// The same form and, counted from now, the same ticks to come.
inline void expectSameRun(const Form& a, const Form& b) {
  EXPECT_EQ(a.form, b.form);
  for (int n = 1; n <= 5; ++n) {
    const long long untilA = a.clock.due(n) < 0 ? -1 : a.clock.due(n) - a.clock.now();
    const long long untilB = b.clock.due(n) < 0 ? -1 : b.clock.due(n) - b.clock.now();
    EXPECT_EQ(untilA, untilB) << "Timer" << n;
  }
}

}  // namespace simtest
