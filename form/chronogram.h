// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "logic/procedures.h"
#include "logic/simulateur.h"

// The chronogram of a run, beside the form: the last steps seen, each with its switches' logic
// levels, its windings' currents and its rotor angle, read from the very switch tables the step
// pictures are drawn from; under them the steps made and the angle turned since "Lancer Démo";
// and "Pas suivant", the one step the motor would make at its next tick. Every word is here,
// once, for both bindings.
namespace form {

// How many steps the chronogram keeps: the last ones, newest at the right.
inline constexpr std::size_t kChronogramColumns = 16;

// The chronogram's words (UTF-8).
inline constexpr std::string_view kChronogramTitle = "Chronogramme";
inline constexpr std::string_view kChronogramDescription =
    "Les 16 derniers pas : état de chaque interrupteur (1 fermé, 0 ouvert), sens du courant dans "
    "chaque enroulement et angle du rotor";
inline constexpr std::string_view kStepsCaption = "Pas effectués";
inline constexpr std::string_view kAngleCaption = "Angle parcouru";
inline constexpr std::string_view kNextStepCaption = "Pas suivant";
inline constexpr std::string_view kNextStepDescription =
    "Fait le seul pas que le moteur ferait à son prochain battement, dans le mode et le sens "
    "choisis";
inline constexpr std::string_view kNextStepBeforeRun =
    "Indisponible : lancez d'abord la démo avec « Lancer Démo »";
inline constexpr std::string_view kNextStepNoSupply =
    "Indisponible : choisissez d'abord l'alimentation dans le menu « Alimentation »";
inline constexpr std::string_view kNextStepRunning =
    "Indisponible tant que le moteur est en marche : arrêtez-le avec « Stop »";
inline constexpr std::string_view kNextStepBetweenEnds =
    "Indisponible : la barre SENS de rotation n'est ni en sens direct ni en sens inverse";

// Where the chronogram's table draws, in pixels, for both bindings: the row headers' width, each
// column's width and each row's height, and, from a trace row's top, where a trace runs at each
// level (high: a switch closed, a current +; middle: no current; low: a switch open, a current
// −). A trace is kTraceWidth pixels thick from its level down, and a change of level is drawn at
// its column's left edge.
inline constexpr int kChronogramHeaderWidth = 64, kChronogramColumnWidth = 60,
                     kChronogramRowHeight = 22;
inline constexpr int kTraceHigh = 4, kTraceMiddle = 10, kTraceLow = 16, kTraceWidth = 2;

// The place from a trace row's top of level -1, 0 or 1 for a row of that kind: a switch's 0 is
// low, a winding's 0 the middle.
constexpr int traceY(bool winding, int level) {
  if (level > 0) return kTraceHigh;
  if (level < 0 || !winding) return kTraceLow;
  return kTraceMiddle;
}

// One step as the chronogram shows it.
struct ChronogramColumn {
  int pas = 0;                    // the step counter after the step, 1 .. 8
  long long ms = 0;               // when its picture entered the form, ms since "Lancer Démo"
  std::string_view picture;       // the step picture seen
  int supply = 0;                 // 1 unipolar, 2 bipolar
  std::array<int, 8> switches{};  // A, B, C, D (unipolar) or k1 .. k8 (bipolar): 1 closed
  int ph1 = 0, ph2 = 0;           // each winding's current: +1, 0 or -1
  int rotor = 0;                  // the N half, degrees clockwise from up
  int turned = 0;   // degrees turned from the picture seen before, positive counter-clockwise
  int counted = 0;  // +1 for a step forward, -1 for a step in reverse
  friend bool operator==(const ChronogramColumn&, const ChronogramColumn&) = default;
};

// The column of a step picture seen `ms` after "Lancer Démo" at step counter `pas`, made in
// direction `counted` (+1 forward, -1 reverse) from the picture `before` (empty: none seen).
// An unknown picture gives a column with no picture.
ChronogramColumn columnOf(std::string_view picture, int pas, long long ms, int counted,
                          std::string_view before);

// What a row of the chronogram shows.
enum class ChronogramRowKind { Pas, Switch, Winding, Rotor };

// One row: its header and what it shows (for a switch its number 0 .., for a winding 1 or 2).
struct ChronogramRow {
  std::string_view name;
  ChronogramRowKind kind;
  int index;
};

// The rows for a supply (1 unipolar, 2 bipolar; any other value reads as unipolar): "Pas",
// one per switch, "Ph1", "Ph2" and "Rotor".
std::span<const ChronogramRow> chronogramRows(int supply);

// A column's header: its time, "1000 ms".
std::string chronogramHeader(const ChronogramColumn& column);
// A cell's words: the step counter, a switch's 1 or 0, a current's "+", "0" or "−", the
// rotor's angle "45°".
std::string chronogramCell(const ChronogramRow& row, const ChronogramColumn& column);
// The logic level a row draws for a column: a switch's value, a current's -1 .. +1, else 0.
int chronogramLevel(const ChronogramRow& row, const ChronogramColumn& column);

// "Pas suivant": whether it can be used now and what its description says.
struct NextStep {
  bool enabled = false;
  std::string_view description;
  friend bool operator==(const NextStep&, const NextStep&) = default;
};

// Whether "Pas suivant" can be used on the form as it stands: only while the motor stands still,
// after a "Lancer Démo", with a supply chosen and the direction bar at one of its ends.
NextStep nextStepOf(const sim::Simulateur& form);

// The stepping procedure "Pas suivant" runs, by supply and direction bar, or null when none.
sim::Run nextStepProcedure(const sim::Simulateur& form);

// The last steps of a run and what they add up to.
class Chronogram {
 public:
  // Starts afresh: no column, nothing counted, rows for `supply`.
  void clear(int supply);
  // A step enters: the oldest column leaves once there are kChronogramColumns. A step on another
  // supply than the columns' starts the columns afresh, the counts going on.
  void add(const ChronogramColumn& column);

  // The columns kept, oldest first.
  std::size_t size() const { return size_; }
  const ChronogramColumn& column(std::size_t i) const;
  // How many columns have entered since the chronogram started afresh, those gone included.
  long long columnsAdded() const { return added_; }
  // The supply whose rows are shown.
  int supply() const { return supply_; }
  // The rows shown.
  std::span<const ChronogramRow> rows() const { return chronogramRows(supply_); }
  // Steps since "Lancer Démo", a step in reverse counting -1.
  long long steps() const { return steps_; }
  // The signed sum of the angles turned, in degrees, counter-clockwise positive.
  long long degrees() const { return degrees_; }

  // "Pas effectués : -3", with a true minus sign.
  std::string stepsText() const;
  // "Angle parcouru : 135° (0,375 tour)".
  std::string angleText() const;

  friend bool operator==(const Chronogram&, const Chronogram&) = default;

 private:
  std::array<ChronogramColumn, kChronogramColumns> ring_{};
  std::size_t first_ = 0, size_ = 0;
  int supply_ = 1;
  long long steps_ = 0, degrees_ = 0, added_ = 0;
};

}  // namespace form
