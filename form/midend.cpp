// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form/midend.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "form/seen.h"

namespace form {
namespace {

// The latest time the clock is taken to: a whole period must still fit after it.
constexpr long long kLatest = 9'000'000'000'000'000LL;

// The name of bar n (1 .. 3), as the journal gives it.
std::string barName(int n) {
  // The callers check n first, by barNumbered or by an active gesture. With n = 0 the subtraction
  // wraps to a huge index and at() throws.
  return std::string(kBars.at(std::size_t(n) - 1).name);
}

}  // namespace

Midend::Midend() {
  shownForm_ = form_;
  shown_.view = viewOf(form_);
  // No step has been presented yet, so all three parts are marked changed by hand and a binding
  // draws everything at load.
  shown_.boxesChanged = shown_.labelsChanged = shown_.barsChanged = true;
  focused_ = firstFocus();
}

BarGeometry Midend::bar(int n) const {
  const sim::ScrollBar* b = barNumbered(form_, n);
  if (b == nullptr) return {};
  return barGeometry(barWidth(n), b->Min(), b->Max(), b->LargeChange(), b->Value());
}

std::string_view Midend::firstFocus() {
  return kTabOrder.front()->name;
}

std::string_view Midend::focusFor(std::string_view from) const {
  return form::focusFor(form_, from);
}

void Midend::catchUp(long long now) {
  now = std::min(now, kLatest);
  if (ended() || now <= clock_.now()) return;
  // With no chronogram, one advance covers the whole span. With it open, a clock at 100 with ticks
  // due at 250 and 400 and now at 450 moves by 150, 150, then 50 below the loop.
  if (chronogram_) {
    // Moment by moment, so that each step enters the chronogram at its own tick.
    for (long long due = clock_.nextDue(); due > clock_.now() && due <= now && !ended();
         due = clock_.nextDue()) {
      bool stepperDue = false;
      // Asked before the clock moves, while this moment is still ahead. Timer 3 is left out: a
      // picture that comes at its tick alone becomes the last seen but enters no column.
      for (const int n : {1, 2, 4, 5}) stepperDue = stepperDue || clock_.due(n) == due;
      clock_.advance(due - clock_.now());
      noteStep(stepperDue);
    }
    if (ended() || now <= clock_.now()) return;
  }
  clock_.advance(now - clock_.now());
}

void Midend::present() {
  shown_ = presenter_.present(shownForm_, form_, focused_, clock_.now());
  // Copied only after the presenter has compared the two forms; copied earlier, the step would
  // show no change.
  shownForm_ = form_;
  if (!shown_.focus.empty()) focused_ = shown_.focus;
  chronogramChanged_ = false;
  if (!chronogram_) return;
  // Takes in a picture that a click or other input brought, without adding a column. After a
  // stepping tick or nextStep() the picture is already the last seen, so this changes nothing.
  noteStep(false);
  const NextStep next = nextStepState();
  chronogramChanged_ = chronogramDirty_ || !(next == nextShown_);
  chronogramDirty_ = false;
  nextShown_ = next;
}

void Midend::advance(long long now) {
  if (ended()) {
    // Only the view is kept. The other fields are emptied, so a binding does not apply the last
    // step's changes again.
    shown_ = {shown_.view, {}, {}, false, false, false};
    return;
  }
  catchUp(now);
  present();
}

bool Midend::click(long long now, std::string_view control) {
  note("click " + std::string(control));
  const sim::Run procedure = routeOf(control);
  if (ended() || procedure == nullptr) {
    advance(now);
    return false;
  }
  catchUp(now);
  clock_.run(procedure);
  if (control == "Command1") {
    // Times and counts start again at each "Lancer Démo".
    launchedAt_ = clock_.now();
    if (chronogram_) {
      // Cleared after the procedure has run, so it takes typealim as that run left it.
      chronogram_->clear(form_.typealim);
      chronogramDirty_ = true;
    }
  }
  present();
  return true;
}

bool Midend::moveBar(int n, BarMove move) {
  sim::ScrollBar* b = barNumbered(form_, n);
  if (b == nullptr) return false;
  const int before = b->Value();
  switch (move) {
    case BarMove::SmallDown:
      // Widened before the arithmetic, so a value near the limits of int cannot overflow; setValue
      // then keeps the result within the bar's range.
      b->setValue((long long)before - b->SmallChange());
      break;
    case BarMove::SmallUp:
      b->setValue((long long)before + b->SmallChange());
      break;
    case BarMove::LargeDown:
      b->setValue((long long)before - b->LargeChange());
      break;
    case BarMove::LargeUp:
      b->setValue((long long)before + b->LargeChange());
      break;
    case BarMove::ToMin:
      b->setValue(b->Min());
      break;
    case BarMove::ToMax:
      b->setValue(b->Max());
      break;
  }
  // Compares the value really reached, not the one asked for: a bar already at its end gives
  // false, which is how repeat() learns to stop.
  return b->Value() != before;
}

bool Midend::key(long long now, std::string_view bar, std::string_view key) {
  const std::optional<BarMove> move = barMoveOf(key);
  const int n = barNumber(bar);
  if (!move || n == 0) return false;
  note("key " + std::string(bar) + ' ' + std::string(key));
  catchUp(now);
  if (!ended()) moveBar(n, *move);
  // The clock is already at this time, so advance() runs no further tick here and only presents
  // the ticks and the move together.
  advance(now);
  return true;
}

void Midend::wheel(long long now, int n, int delta) {
  if (barNumbered(form_, n) == nullptr || delta == 0) return;
  note("wheel " + barName(n) + ' ' + std::to_string(delta));
  int& turned = wheelTurned_.at(std::size_t(n) - 1);
  // A turn the other way forgets what was left of a notch the first way.
  if ((turned < 0) != (delta < 0)) turned = 0;
  // What is left from earlier turns is less than one notch, so with delta bounded the sum stays
  // well within int.
  turned += std::clamp(delta, -1'000'000, 1'000'000);
  // Division drops the fraction towards zero, so the remainder keeps its sign. If a notch were
  // 120, turns of 90 and 50 would make 140: one notch moves and 20 stays for the next turn.
  const int notches = turned / kWheelNotch;
  turned -= notches * kWheelNotch;
  catchUp(now);
  if (!ended() && notches != 0) {
    sim::ScrollBar& b = *barNumbered(form_, n);
    const long long step = std::min<long long>((long long)kWheelSmallChanges * b.SmallChange(),
                                               std::max(0, b.LargeChange()));
    // Turning away from the user lowers the value: from 50, two notches with a step of 3 ask for
    // 44.
    b.setValue(b.Value() - (long long)notches * step);
  }
  advance(now);
}

BarPart Midend::press(long long now, int n, int x, int arrowHit) {
  if (barNumbered(form_, n) == nullptr) return BarPart::None;
  note("press " + barName(n) + ' ' + std::to_string(x) +
       (arrowHit > 0 ? " hit " + std::to_string(arrowHit) : ""));
  // Ticks may move the bar, so they run before the geometry is read; the part hit is the one under
  // the pointer at this time.
  catchUp(now);
  const BarGeometry g = bar(n);
  const int hit = g.arrowHit(arrowHit);
  gesture_ = {n, BarPart::None, BarMove::SmallDown, x, 0};
  // The order of the tests matters: the arrows come first, so a widened arrow wins over track or
  // thumb beneath it. With width 100 and hit 17, x from 0 to 16 is the lower arrow and from 83 to
  // 99 the upper. Outside the bar the gesture is cleared, so repeat() and drag() do nothing.
  if (ended() || x < 0 || x >= g.width) {
    gesture_ = {};
  } else if (x < hit) {
    gesture_.part = BarPart::Arrow;
    gesture_.move = BarMove::SmallDown;
  } else if (x >= g.width - hit) {
    gesture_.part = BarPart::Arrow;
    gesture_.move = BarMove::SmallUp;
  } else if (x < g.thumbLeft) {
    gesture_.part = BarPart::Track;
    gesture_.move = BarMove::LargeDown;
  } else if (x >= g.thumbLeft + g.thumbWidth) {
    gesture_.part = BarPart::Track;
    gesture_.move = BarMove::LargeUp;
  } else {
    gesture_.part = BarPart::Thumb;
    // Remembers how far into the thumb the pointer went down, so that drag() keeps that point
    // under the pointer and the thumb does not jump.
    gesture_.grab = x - g.thumbLeft;
  }
  if (gesture_.part == BarPart::Arrow || gesture_.part == BarPart::Track) {
    moveBar(n, gesture_.move);
  }
  const BarPart part = gesture_.part;
  advance(now);
  return part;
}

bool Midend::repeat(long long now) {
  if (gesture_.part != BarPart::Arrow && gesture_.part != BarPart::Track) return false;
  note("repeat " + barName(gesture_.bar));
  catchUp(now);
  bool moved = false;
  if (!ended()) {
    // Read again at each repeat, since the last move shifted the thumb; it is compared with the x
    // of the press, which stays fixed through the gesture.
    const BarGeometry g = bar(gesture_.bar);
    // The track pages only while the thumb has not yet reached the pointer.
    const bool towards =
        gesture_.part == BarPart::Arrow ||
        (gesture_.move == BarMove::LargeDown ? gesture_.x < g.thumbLeft
                                             : gesture_.x >= g.thumbLeft + g.thumbWidth);
    moved = towards && moveBar(gesture_.bar, gesture_.move);
  }
  advance(now);
  return moved;
}

void Midend::drag(long long now, int x) {
  if (gesture_.part != BarPart::Thumb) return;
  note("drag " + barName(gesture_.bar) + ' ' + std::to_string(x));
  catchUp(now);
  const BarGeometry g = bar(gesture_.bar);
  // The pixels the thumb can slide over. When it fills the track this is zero, and the test below
  // also guards the division.
  const long long travel = g.trackWidth() - g.thumbWidth;
  if (!ended() && travel > 0) {
    sim::ScrollBar& b = *barNumbered(form_, gesture_.bar);
    const long long range = (long long)b.Max() - b.Min();
    const long long along = (long long)x - gesture_.grab - g.trackLeft();
    // Rounded to the nearest value, halves away from zero, as the thumb's place is.
    const long long scaled = along * range * 2;
    // Both sides are doubled so that adding travel adds one half. With travel 80, range 10 and
    // along 20, the exact value is 2.5: (400 + 80) / 160 gives 3. A pointer beyond the track gives
    // a value out of range, which setValue bounds.
    const long long value = (scaled >= 0 ? scaled + travel : scaled - travel) / (2 * travel);
    b.setValue(b.Min() + value);
  }
  advance(now);
}

void Midend::release() {
  if (gesture_.part == BarPart::None) return;
  note("release " + barName(gesture_.bar));
  gesture_ = {};
}

void Midend::setBar(long long now, int n, long long value) {
  if (barNumbered(form_, n) == nullptr) return;
  note("set " + barName(n) + ' ' + std::to_string(value));
  catchUp(now);
  if (!ended()) barNumbered(form_, n)->setValue(value);
  advance(now);
}

bool Midend::focus(std::string_view control) {
  // Not noted: where a toolkit's menus hold the focus meanwhile is its own.
  focused_ = std::string(control);
  const std::string_view holder = presenter_.focusHolder();
  // Nothing changes on screen unless the presenter had a focus holder and the focus has now left
  // it.
  if (ended() || holder.empty() || control == holder) return false;
  // The form has not changed since it was last presented: only the holder is let go.
  shown_ = presenter_.present(shownForm_, form_, focused_, clock_.now());
  if (!shown_.focus.empty()) focused_ = shown_.focus;
  return true;
}

void Midend::end() {
  ended_ = true;
  gesture_ = {};
}

long long Midend::nextDue() const {
  return ended() ? -1 : clock_.nextDue();
}

long long Midend::nextDue(int n) const {
  return ended() ? -1 : clock_.nextDue(n);
}

void Midend::note(const std::string& line) {
  if (!journaling_) return;
  journal_ += line;
  journal_ += '\n';
}

std::string Midend::takeJournal() {
  // Leaves the journal empty, so each noted line is handed over once.
  return std::exchange(journal_, {});
}

void Midend::openChronogram() {
  chronogram_.emplace();
  chronogram_->clear(form_.typealim);
  // The picture already showing counts as seen, so opening the chronogram does not enter it as a
  // new step.
  lastSeen_ = seenStep(form_);
  nextShown_ = nextStepState();
  chronogramChanged_ = true;
}

void Midend::closeChronogram() {
  chronogram_.reset();
  chronogramChanged_ = chronogramDirty_ = false;
}

void Midend::noteStep(bool stepperDue) {
  if (!chronogram_) return;
  const std::string_view seen = seenStep(form_);
  // With no picture seen, the last one is kept: if the same picture comes back after a gap, it is
  // not a new step.
  if (seen.empty()) return;
  const int direction = form_.HScroll3.Value();
  // Only the two ends of the direction bar give a column, 0 as direction 1 and 10 as -1; with the
  // bar between them a new picture is merely remembered.
  if (stepperDue && seen != lastSeen_ && (direction == 0 || direction == 10)) {
    chronogram_->add(
        columnOf(seen, form_.pas, clock_.now() - launchedAt_, direction == 0 ? 1 : -1, lastSeen_));
    chronogramDirty_ = true;
  }
  // Updated last, because the column above also needs the picture that came before.
  lastSeen_ = seen;
}

bool Midend::nextStep(long long now) {
  note("next");
  catchUp(now);
  // Chosen after time has caught up, since a tick may change the form that selects it.
  const sim::Run procedure = nextStepProcedure(form_);
  if (ended() || !nextStepState().enabled || procedure == nullptr) {
    advance(now);
    return false;
  }
  const sim::Simulateur before = form_;
  clock_.run(procedure);
  // Must come before present(), whose own noteStep(false) would otherwise mark the new picture as
  // seen and leave it out of the chronogram.
  noteStep(true);
  present();
  // An announcement from the presenter takes precedence; the picture's short name only fills an
  // empty one.
  if (shown_.announcement.empty()) shown_.announcement = toldAfterNextStep(before, form_);
  return true;
}

}  // namespace form
