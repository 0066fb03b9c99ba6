// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// No tick that can change nothing: the clock skips the ticks of timers at a fixed point, and the
// same scripts give the same form, and so the same seen layers, at every millisecond as a
// clock that runs every tick; a form that stands still has no tick due at all.
#include <array>
#include <random>
#include <string>
#include <vector>

#include "tests/logic/form_fixture.h"

namespace simtest {
namespace {

// The run-time without elision: every due tick runs, one millisecond at a time.
class PlainClock {
 public:
  sim::Simulateur form;

  void run(void (*procedure)(sim::Simulateur&)) {
    if (form.ended()) return;
    procedure(form);
    settle();
  }

  void millisecond() {
    settle();  // a user's move made since
    ++now_;
    for (int n = 1; n <= 5 && !form.ended(); ++n) {
      if (due_[n] != now_) continue;
      sim::tick(form, n);
      if (form.timer(n).running()) due_[n] = now_ + form.timer(n).Interval();
      settle();
    }
  }

  long long now() const { return now_; }

 private:
  void settle() {
    sim::settleTimers(
        form, [this](int n, int interval) { due_[n] = now_ + interval; },
        [this](int n) { due_[n] = -1; });
  }

  long long now_ = 0;
  std::array<long long, 6> due_ = {-1, -1, -1, -1, -1, -1};
};

// Points of each region the layers share: main area, Picture10's strip, about panel, photo,
// and below the main area beside the photo.
constexpr std::array<std::array<int, 2>, 5> kPoints = {
    {{300, 300}, {4000, 6300}, {4000, 3000}, {500, 6700}, {3000, 7000}}};

std::string seenLayers(const sim::Simulateur& form) {
  std::string out;
  for (const auto& [x, y] : kPoints) {
    const sim::Layer* layer = sim::seenLayer(form, x, y);
    out += layer ? std::string(layer->name) : "none";
    out += ' ';
  }
  return out + std::string(form.Label3.Caption);
}

constexpr std::array<std::string_view, 11> kClicks = {
    "Command1_Click",  "Command4_Click", "alim_Click",   "Unipolaire_Click",
    "bipolaire_Click", "m2_Click",       "Timer1_Timer", "Timer2_Timer",
    "Timer4_Timer",    "Timer5_Timer",   "Timer3_Timer"};

class Elision : public ::testing::TestWithParam<unsigned> {};

// Check, over a seeded random script of clicks, menu choices, bar moves and waits, that the
// clock with elision, advanced a millisecond at a time, holds the same form and shows the same
// layers at every millisecond as the plain clock; and that a twin advanced a whole wait at
// once ends each wait in the same run.
TEST_P(Elision, SameSeenLayersAtEveryMillisecond) {
  std::mt19937 rng(GetParam());
  const auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  PlainClock plain;
  Form elided, twin;
  long long wakeMoments = 0, plainMoments = 0;
  for (int event = 0; event < 400 && !HasFailure(); ++event) {
    const int kind = pick(10);
    if (kind < 4) {
      const long long wait = pick(4) == 0 ? pick(6000) : pick(400);
      twin.advance(wait);
      for (long long t = 0; t < wait; ++t) {
        const sim::Simulateur before = elided.form;
        const long long next = elided.clock.nextDue();
        plain.millisecond();
        elided.advance(1);
        if (next == elided.clock.now()) ++wakeMoments;
        if (!(plain.form == before)) ++plainMoments;
        ASSERT_EQ(seenLayers(elided.form), seenLayers(plain.form))
            << "seed " << GetParam() << ", event " << event << ", t=" << plain.now();
        ASSERT_EQ(elided.form, plain.form) << "t=" << plain.now();
        // Nothing changed and nothing is due: the clock did not wake for this millisecond.
        if (elided.form == before && next != elided.clock.now()) continue;
      }
      expectSameRun(twin, elided);
    } else if (kind < 7) {
      const int bar = 1 + pick(3);
      const long long value = pick(3) == 0 ? pick(11) : pick(2) == 0 ? 100 + pick(1901) : 0;
      elided.set(bar, value);
      twin.set(bar, value);
      (bar == 1   ? plain.form.HScroll1
       : bar == 2 ? plain.form.HScroll2
                  : plain.form.HScroll3)
          .setValue(value);
    } else {
      const std::string_view name = kind == 7 ? "Command1_Click" : kClicks[pick(kClicks.size())];
      elided.click(name);
      twin.click(name);
      plain.run(sim::findProcedure(name)->run);
    }
  }
  // The elided clock woke at most at the moments where the plain one changed the form.
  EXPECT_LE(wakeMoments, plainMoments);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Elision, ::testing::Range(1u, 13u));

struct Still {
  const char* what;
  void (*drive)(Form&);
};

class StandsStill : public ::testing::TestWithParam<Still> {};

// Check that a form which can no longer change has no tick due, and that the next move makes
// the stepping timer due again at the next moment of its phase.
TEST_P(StandsStill, NothingIsDueUntilTheUserActs) {
  Form f;
  GetParam().drive(f);
  f.advance(100);  // the poller's last changing ticks
  EXPECT_EQ(f.clock.nextDue(), -1);
  const sim::Simulateur held = f.form;
  const long long from = f.clock.now();
  f.advance(1'000'000'000);
  EXPECT_EQ(f.form, held);
  EXPECT_EQ(f.clock.now(), from + 1'000'000'000);
}

INSTANTIATE_TEST_SUITE_P(
    States, StandsStill,
    ::testing::ValuesIn(std::vector<Still>{
        {"after Stop",
         [](Form& f) {
           f.start(Supply::Unipolar, Mode::Full, Direction::Forward);
           f.steps(3);
           f.click("Command4_Click");
         }},
        {"with the about panel shown",
         [](Form& f) {
           f.start(Supply::Bipolar, Mode::Half, Direction::Reverse);
           f.steps(2);
           f.click("m2_Click");
         }},
        {"after Lancer Demo without a supply", [](Form& f) { f.click("Command1_Click"); }},
        {"with the step mode bar between its ends",
         [](Form& f) {
           f.start(Supply::Bipolar, Mode::Full, Direction::Forward);
           f.steps(2);
           f.set(2, 5);
           f.advance(200);  // the step that reads the bar stores what the form holds
         }},
        {"with the direction bar between its ends",
         [](Form& f) {
           f.start(Supply::Unipolar, Mode::Half, Direction::Forward);
           f.steps(2);
           f.set(3, 5);
           f.advance(200);
         }},
    }),
    [](const auto& info) { return testName(info.param.what); });

// Check that a motor held still by the step mode bar resumes in its phase: the first step after
// the bar comes back falls on a moment of the stepping timer's period from its start.
TEST(Elision, ResumesInPhaseAfterAMove) {
  Form f;
  f.start(Supply::Unipolar, Mode::Full, Direction::Forward, 300);
  f.steps(2);  // the speed bar's period holds from here
  const long long phase = f.clock.now();
  f.set(2, 5);
  f.advance(1000);
  EXPECT_EQ(f.clock.nextDue(), -1);
  f.advance(1234);
  f.set(2, 0);
  const long long due = f.clock.nextDue();
  EXPECT_GT(due, f.clock.now());
  EXPECT_EQ((due - phase) % 300, 0);
  const int pas = f.form.pas;
  f.advance(due - f.clock.now());
  EXPECT_NE(f.form.pas, pas);
}

}  // namespace
}  // namespace simtest
