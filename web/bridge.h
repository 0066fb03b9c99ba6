// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's one way into the form: a thin C face of the form's midend, which runs the page's one
// form, its clock and its presentation, and of the stored layout. Plain C functions, so that the
// WebAssembly module exports them by name; every string or array returned stays valid until the
// next call. Times are milliseconds since the page loaded, as doubles. Each input returns its
// own answer; what it changed to show is then simulateur_changed().
extern "C" {

// What the last input or time passing changed that the page shows, as a sum of these; 0 when it
// left the form as it was, or changed only what the page does not show.
enum {
  SIMULATEUR_LAYERS = 1,  // the picture boxes' states (see simulateur_layers)
  SIMULATEUR_LABELS = 2,  // a live label's caption
  SIMULATEUR_BARS = 4,    // a bar's range, steps or value
  SIMULATEUR_TOLD = 8,    // something to tell a screen reader: the announcement
  SIMULATEUR_FOCUS = 16,  // the focus is to move: simulateur_focus
};

// Time passes up to now (earlier times are ignored): every tick due up to it runs.
void simulateur_advance(double now);

// The user's click (or key that clicks) on a control or menu entry: time catches up, then the
// procedure its route names runs, if any. Returns 1 when one ran.
int simulateur_click(double now, const char* control);

// A key, by the form's name for it ("Left", "PageUp" ...), on the focused bar of that name.
// Returns 1 when the bar takes it.
int simulateur_key(double now, const char* bar, const char* key);

// The wheel turned over bar n (1 .. 3) by delta units of a notch (see the layout's input rules;
// positive: away from the user).
void simulateur_wheel(double now, int n, int delta);

// A pointer went down x form pixels from bar n's left edge; each arrow is taken over at least
// arrowHit form pixels from its end (0: the drawn arrow; a finger's, from the layout's input
// rules). Returns the part taken: 0 none, 1 an arrow, 2 the track (both then repeat while
// held), 3 the thumb (then dragged).
int simulateur_press(double now, int n, int x, int arrowHit);

// The held arrow or track repeats; 0 once it is to stop.
int simulateur_repeat(double now);

// The pressed pointer moved to x form pixels from the bar's left edge.
void simulateur_drag(double now, int x);

// The pointer was released or lost.
void simulateur_release(void);

// The focus is now on the control of that id, or on none of the form's (""). Returns 1 when that
// changed what the page shows (see simulateur_changed).
int simulateur_focus_on(const char* control);

// Bar n (1 .. 3) as shown: Min, Max, Value, SmallChange, LargeChange, then the width of each
// arrow, the thumb's left edge and its width in pixels, at the offsets the layout's barFields
// name. Null for another n.
const int* simulateur_bar(int n);

// The value of bar n (1 .. 3) in words, as a screen reader reads it.
const char* simulateur_bar_words(int n);

// The pictures told to a screen reader, as the window tells them: the one seen in the main area,
// the about panel when shown and the photo, separated by commas.
const char* simulateur_exposed();

// The layers seen at some point of the client area, topmost first, separated by commas: those
// that are worth drawing.
const char* simulateur_painted();

// The parts of a layer's state in simulateur_layers.
enum {
  SIMULATEUR_VISIBLE = 1,       // its picture box is Visible
  SIMULATEUR_PAINTED = 2,       // among simulateur_painted
  SIMULATEUR_EXPOSED = 4,       // among simulateur_exposed
  SIMULATEUR_TAB_STOP = 8,      // takes the focus: a box that a sighted user sees
  SIMULATEUR_KNOWN = 16,        // always set, so that no state is a zero byte
  SIMULATEUR_HOLDS_FOCUS = 32,  // keeps the focus while the running motor hides it
};

// Every layer's state in one byte, the sum of its parts, in the order of the layers that the
// layout names: in one short call, as the page makes it at every step.
const char* simulateur_layers();

// What the last input or time passing changed that the page shows (see SIMULATEUR_LAYERS).
int simulateur_changed();

// The control the focus moves to after the last input or time passing, or "" when it stays.
const char* simulateur_focus();

// The control that is to hold the focus when the one named held it last (or none): that one
// while it can, else the picture seen in the main area, else the first in tab order.
const char* simulateur_focus_for(const char* focused);

// Live label i's caption (0 .. ; the layout's controls say which label is live i).
const char* simulateur_label(int i);

// Live label i's name as a screen reader reads it, under its heading.
const char* simulateur_label_name(int i);

// The box of the label of that name with AutoSize, for a caption of that advance, ink width and
// line height in pixels: left, top, width and height. Null for another control.
const int* simulateur_autosize(const char* label, int advance, int ink, int lineHeight);

// The time of the next tick that can change something, or -1 when none can.
double simulateur_next_due();

// The simulated clock's time.
double simulateur_now();

// 1 once "Quitter" has ended the program.
int simulateur_ended();

// What the last input or time passing tells a screen reader, or "" when it tells nothing.
const char* simulateur_announcement();

// From now on the input events taken are noted; returns those noted since the last call, one a
// line, as the window notes them.
const char* simulateur_journal();

// The stored form as JSON: the window, the controls in stored order with their accessible names
// and descriptions, the tab order and first focus, the menus, the layers in stored order, the
// input rules, and the values of the parts of simulateur_changed, simulateur_layers and
// simulateur_bar.
const char* simulateur_layout();

// Opens (1) or closes (0) the chronogram beside the form: opened, it starts empty and each step
// seen enters it; closed, it costs nothing.
void simulateur_chronogram_open(int open);

// 1 when the last input or time passing changed the open chronogram or what "Pas suivant" can do.
int simulateur_chronogram_changed(void);

// The chronogram as JSON: whether it is open, its title, description and the caption of "Pas
// suivant"; when open, the places of its table (headerWidth, columnWidth, rowHeight, and high,
// middle, low and traceWidth from a trace row's top), its rows (name, and kind 0 text, 1 switch,
// 2 winding), its columns (the header, then each row's cell and level), how many columns have
// entered since it started afresh (added), the lines of steps and angle, and "Pas suivant"
// (enabled, description).
const char* simulateur_chronogram(void);

// What a step changed in the open chronogram, as JSON, for a page that already shows the columns
// before it: whether it is open, its supply (1 unipolar, 2 bipolar), how many columns it keeps
// (size), its newest column when it has one (newest, as in simulateur_chronogram), then added,
// steps, angle and next as simulateur_chronogram gives them.
const char* simulateur_chronogram_newest(void);

// "Pas suivant": time catches up, then the stepping procedure that the supply and the
// direction bar select runs once, when it can. Returns 1 when it ran.
int simulateur_next_step(double now);
}
