// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "form/chronogram.h"
#include "form/input.h"
#include "form/layout.h"
#include "form/present.h"
#include "logic/clock.h"
#include "logic/simulateur.h"

// The running form, between the model and every binding: it owns the form Simulateur, its
// simulated clock and its presenter. A binding hands it the user's input, each as one event in
// the form's terms, and the time; it answers what to show and when to wake next. A binding keeps
// no loop, no rule and no copy of the form's state of its own.
namespace form {

// The part of a scroll bar that a pointer went down on.
enum class BarPart { None, Arrow, Track, Thumb };

class Midend {
 public:
  // The form at its load state, at time 0; nothing runs until the user acts or time passes.
  Midend();
  // One form, one clock over it: a midend is never copied or moved.
  Midend(const Midend&) = delete;
  Midend& operator=(const Midend&) = delete;
  Midend(Midend&&) = delete;
  Midend& operator=(Midend&&) = delete;
  ~Midend() = default;

  // The form as it stands.
  const sim::Simulateur& form() const { return form_; }
  // Its clock, in milliseconds since load.
  const sim::SimulatedClock& clock() const { return clock_; }
  // True once "Quitter" has run, or the binding has ended the form: nothing runs any more.
  bool ended() const { return ended_ || form_.ended(); }
  // What the last event or time passing gave to show; at load, everything as it stands.
  const Presentation& presentation() const { return shown_; }
  // The bar n (1 .. 3) as shown, with its parts' places.
  BarGeometry bar(int n) const;
  // The control that holds the focus, as the binding reported it or the presentation moved it.
  std::string_view focused() const { return focused_; }

  // The control the focus starts on: the first in tab order.
  static std::string_view firstFocus();
  // The control that is to have the focus when `from` had it last (say, before the menu bar
  // took it): `from` while a sighted user sees it, else the picture seen, else the first.
  std::string_view focusFor(std::string_view from) const;

  // Time passes up to `now` (ms since load; an earlier time is ignored): every tick due runs,
  // and what they changed is presented.
  void advance(long long now);
  // A click, or a key that clicks, on a control or a menu entry (a title opened, an item
  // chosen): time catches up, then the procedure its route names runs, if any; both are
  // presented as one step. Returns true when a procedure ran.
  bool click(long long now, std::string_view control);
  // A key on the focused bar of that name, moved as kBarKeys says; true when the bar takes it.
  bool key(long long now, std::string_view bar, std::string_view key);
  // The wheel turned by delta units of kWheelNotch (positive: away from the user) over bar n.
  void wheel(long long now, int n, int delta);
  // A pointer went down at x pixels from bar n's left edge: an arrow moves the bar by its
  // SmallChange, the track by its LargeChange towards the pointer, and the thumb is taken. Each
  // arrow is taken over at least `arrowHit` pixels from its end (BarGeometry::arrowHit).
  BarPart press(long long now, int n, int x, int arrowHit = 0);
  // The held arrow or track repeats its move; false once it can move no further towards the
  // pointer (the thumb reached it, or the bar an end), when the binding stops repeating.
  bool repeat(long long now);
  // The pointer moved to x pixels from the pressed bar's left edge: a taken thumb follows it.
  void drag(long long now, int x);
  // The pointer was released (or lost): the gesture ends.
  void release();
  // Bar n moved straight to a value, as a screen reader sets it; the bar keeps it in its range.
  void setBar(long long now, int n, long long value);
  // The binding reports that the focus is now on that control, or on none of the form's. Returns
  // true when that changed what is shown (the focus left the picture that held it while the
  // motor ran, which is now shown as the form has it): the binding then applies presentation().
  bool focus(std::string_view control);
  // The binding ended the form (its window closed): nothing runs any more.
  void end();

  // The next moment a tick can change something, or -1 when none can until the user acts.
  long long nextDue() const;
  // The same for form timer n (1 .. 5).
  long long nextDue(int n) const;

  // From now on, notes each input event taken, one a line, as both bindings must give them (all
  // but the focus's moves, which each toolkit's menus make in their own way).
  void keepJournal() { journaling_ = true; }
  // The input events noted since the last call.
  std::string takeJournal();

  // Opens the chronogram, empty: from now on each step picture that a stepping tick or "Pas
  // suivant" brings into the form enters it at that moment. Closed, it costs nothing.
  void openChronogram();
  // Closes the chronogram and forgets it.
  void closeChronogram();
  // The chronogram, or null while it is closed.
  const Chronogram* chronogram() const { return chronogram_ ? &*chronogram_ : nullptr; }
  // True when the last event or time passing changed the open chronogram or what "Pas suivant"
  // can do.
  bool chronogramChanged() const { return chronogramChanged_; }
  // "Pas suivant": time catches up, then, when nextStep() allows it, the stepping procedure that
  // the supply and the direction bar select runs once; both are presented as one step, a new
  // picture told by its short name. Returns true when it ran.
  bool nextStep(long long now);
  // Whether "Pas suivant" can be used now, and its description.
  NextStep nextStepState() const { return nextStepOf(form_); }

 private:
  // Brings the clock to `now` without presenting: the step presented next starts from the last.
  void catchUp(long long now);
  // Presents the step from the form last shown to the form now.
  void present();
  // Moves bar n as `move` says; true when its value changed.
  bool moveBar(int n, BarMove move);
  void note(const std::string& line);
  // After the clock reached a moment (or "Pas suivant" ran): a step picture newly seen enters
  // the open chronogram when a stepping timer was due then.
  void noteStep(bool stepperDue);

  sim::Simulateur form_;
  sim::Simulateur shownForm_;
  sim::SimulatedClock clock_{form_};
  Presenter presenter_;
  Presentation shown_;
  std::string focused_;
  bool ended_ = false;
  // The pointer's gesture on a bar: the bar, the part taken, where, and (for the thumb) where
  // in the thumb it was taken.
  struct Gesture {
    int bar = 0;
    BarPart part = BarPart::None;
    BarMove move = BarMove::SmallDown;
    int x = 0, grab = 0;
  } gesture_;
  std::array<int, 3> wheelTurned_{};  // the part of a notch turned on each bar, not yet moved
  bool journaling_ = false;
  std::string journal_;
  std::optional<Chronogram> chronogram_;
  bool chronogramChanged_ = false, chronogramDirty_ = false;
  NextStep nextShown_;
  std::string_view lastSeen_;  // the step picture last seen, while the chronogram is open
  long long launchedAt_ = 0;   // when "Lancer Démo" last ran
};

}  // namespace form
