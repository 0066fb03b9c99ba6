// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Long seeded random runs of clicks, menu choices, bar moves and time: around every single tick
// and between any two events the form keeps the invariants of its variables and timers.
#include <array>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "tests/logic/form_fixture.h"

namespace simtest {
namespace {

// The soak build plays one seed for a million events; the ordinary build many shorter runs.
#ifdef SIMULATEUR_SOAK
constexpr int kEvents = 1'000'000;
constexpr unsigned kFirstSeed = 2026, kSeeds = 1;
#else
constexpr int kEvents = 5000;
constexpr unsigned kFirstSeed = 1, kSeeds = 20;
#endif

// Every procedure but "Quitter", which ends the run and comes only at the end.
constexpr std::array<std::string_view, 11> kClicks = {
    "Command1_Click",  "Command4_Click", "alim_Click",   "Unipolaire_Click",
    "bipolaire_Click", "m2_Click",       "Timer1_Timer", "Timer2_Timer",
    "Timer4_Timer",    "Timer5_Timer",   "Timer3_Timer"};

// pas after a tick that adds d, once the table's row 9 or the final test has brought it back.
int wrapped(int pas) {
  return pas > 8 ? 1 : pas;
}

class RandomRun {
 public:
  explicit RandomRun(unsigned seed) : seed_(seed), rng_(seed) {}

  // Plays kEvents random events, stopping at the first broken invariant.
  void play() {
    for (step_ = 0; step_ < kEvents && !::testing::Test::HasFailure(); ++step_) event();
    if (::testing::Test::HasFailure()) return;
    if (pick(2) == 0) {
      f_.click("Command2_Click");
      const sim::Simulateur ended = f_.form;
      f_.advance(3000);
      f_.click("Command1_Click");
      EXPECT_EQ(f_.form, ended) << where() << ": something ran after Quitter";
    }
  }

 private:
  std::string where() const {
    std::ostringstream out;
    out << "seed " << seed_ << ", step " << step_ << ", t=" << f_.clock.now() << " ms";
    return out.str();
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  long long barValue(int bar) {
    switch (pick(6)) {
      case 0:
        return bar == 1 ? 100 : 0;
      case 1:
        return bar == 1 ? 2000 : 10;
      case 2:
        return 1 + pick(9);  // between the ends of the mode and direction bars
      case 3:
        return pick(2) == 0 ? -1'000'000'000'000'000LL : 1'000'000'000'000'000LL;
      default:
        return -100 + pick(40'000);
    }
  }

  void event() {
    const int kind = pick(20);
    if (kind < 7) {
      advance(pick(3001));
    } else if (kind < 12) {
      const int bar = 1 + pick(3);
      const long long value = barValue(bar);
      f_.set(bar, value);
      twin_.set(bar, value);
    } else if (kind < 14) {
      click("alim_Click");
      if (pick(3) != 0) click(pick(2) == 0 ? "Unipolaire_Click" : "bipolaire_Click");
    } else if (kind < 16) {
      click("Command1_Click");
    } else {
      click(kClicks[pick(kClicks.size())]);
    }
    between();
  }

  void click(std::string_view procedure) {
    const sim::Simulateur before = f_.form;
    f_.click(procedure);
    twin_.click(procedure);
    if (procedure == "Command1_Click") started_ = true;
    if (procedure.ends_with("_Timer")) afterTick(before, f_.form, procedure[5] - '0');
  }

  // Lets ms pass, one moment of due ticks at a time. At each moment the ticks are replayed one
  // by one on a copy, in ascending timer number, skipping a timer that an earlier tick of the
  // moment restarted or stopped; the clock must come to the same form. The twin lets the same
  // time pass at once, skipping whole cycles, and must end in the same run.
  void advance(long long ms) {
    twin_.advance(ms);
    const long long end = f_.clock.now() + ms;
    for (;;) {
      long long moment = -1;
      for (int n = 1; n <= 5; ++n) {
        const long long due = f_.clock.due(n);
        if (due >= 0 && due <= end && (moment < 0 || due < moment)) moment = due;
      }
      if (moment < 0) break;
      std::set<int> due;
      for (int n = 1; n <= 5; ++n) {
        if (f_.clock.due(n) == moment) due.insert(n);
      }
      sim::Simulateur copy = f_.form;
      for (int n = 1; n <= 5; ++n) {
        if (!due.contains(n)) continue;
        const sim::Simulateur before = copy;
        sim::tick(copy, n);
        afterTick(before, copy, n);
        sim::settleTimers(
            copy, [&](int m, int) { due.erase(m); }, [&](int m) { due.erase(m); });
      }
      f_.advance(moment - f_.clock.now());
      EXPECT_EQ(f_.form, copy) << where() << ": the clock ran other ticks at this moment";
      between();
      if (::testing::Test::HasFailure()) return;
    }
    f_.advance(end - f_.clock.now());
    SCOPED_TRACE(where() + ": one advance of " + std::to_string(ms) + " ms");
    expectSameRun(f_, twin_);
  }

  // What any single tick of timer n keeps.
  void afterTick(const sim::Simulateur& before, const sim::Simulateur& after, int n) {
    EXPECT_EQ(after.typealim, before.typealim) << where() << ", Timer" << n;
    EXPECT_TRUE(after.Timer3.Enabled()) << where() << ", Timer" << n;
    if (n == 3) {
      EXPECT_EQ(after.pas, before.pas) << where() << ": the poller moved pas";
      for (int m : {1, 2, 4, 5}) EXPECT_EQ(after.timer(m), before.timer(m)) << where();
      return;
    }
    const int p = before.pas;
    EXPECT_TRUE(after.pas == p || after.pas == wrapped(p + 1) || after.pas == wrapped(p + 2))
        << where() << ", Timer" << n << ": pas " << p << " became " << after.pas;
    int shown = 0;
    for (const sim::Layer& layer : sim::kLayers) {
      if ((after.*layer.box).Visible && !(before.*layer.box).Visible) ++shown;
    }
    EXPECT_LE(shown, 1) << where() << ", Timer" << n << ": more than one row matched";
  }

  // What holds whenever no procedure runs.
  void between() {
    const sim::Simulateur& s = f_.form;
    EXPECT_GE(s.pas, started_ ? 1 : 0) << where();
    EXPECT_LE(s.pas, 8) << where();
    if (chosen_) {
      EXPECT_NE(s.typealim, 0) << where() << ": typealim went back to 0";
    }
    chosen_ = s.typealim != 0;
    EXPECT_TRUE(s.Timer3.Enabled()) << where() << ": Timer3 was disabled";
    EXPECT_TRUE(s.etat >= 0 && s.etat <= 2) << where();
  }

  const unsigned seed_;
  std::mt19937 rng_;
  Form f_;
  Form twin_;
  int step_ = 0;
  bool started_ = false;
  bool chosen_ = false;
};

class RandomEvents : public ::testing::TestWithParam<unsigned> {};

// Check the invariants over a long random run from a fixed seed.
TEST_P(RandomEvents, KeepTheInvariants) {
  RandomRun(GetParam()).play();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomEvents, ::testing::Range(kFirstSeed, kFirstSeed + kSeeds));

}  // namespace
}  // namespace simtest
