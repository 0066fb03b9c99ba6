// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page's one way into the form: the model Simulateur under its simulated clock, the stored
// layout and the names and descriptions told to screen readers. Plain C functions, so that the
// WebAssembly module exports them by name; every string returned stays valid until the next
// call. Times are milliseconds since the page loaded, as doubles.
extern "C" {

// What the last event or advance changed that the page shows, as a sum of these; 0 when it
// left the form as it was, or changed only what the page does not show.
enum {
  SIMULATEUR_LAYERS = 1,  // the picture boxes' visibility: visible, painted, exposed, seen step
  SIMULATEUR_LABEL3 = 2,  // Label3's caption
  SIMULATEUR_BARS = 4,    // a bar's range, steps or value
  SIMULATEUR_TOLD = 8,    // something to tell a screen reader: the announcement
  SIMULATEUR_FOCUS = 16,  // the focus is to move: simulateur_focus
};

// Lets time pass up to now (earlier times are ignored): every tick due up to it runs, `focused`
// (the id of the page's element that has the focus) holding the focus before them. Returns what
// they changed, as simulateur_changed does.
int simulateur_advance(double now, const char* focused);

// The user's click (or key) on a control or menu, `focused` holding the focus: runs the
// procedure its route names, if any, and returns 1 when one ran.
int simulateur_event(const char* control, const char* focused);

// The user's move of bar n (1 .. 3); the bar keeps the value within its range. No procedure runs.
void simulateur_set_bar(int n, double value);

// A property of bar n (1 .. 3) as shown: field 0 Min, 1 Max, 2 Value, 3 SmallChange,
// 4 LargeChange.
int simulateur_bar(int n, int field);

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
  SIMULATEUR_VISIBLE = 1,   // its picture box is Visible
  SIMULATEUR_PAINTED = 2,   // among simulateur_painted
  SIMULATEUR_EXPOSED = 4,   // among simulateur_exposed
  SIMULATEUR_TAB_STOP = 8,  // takes the focus: a box that a sighted user sees
};

// Every layer's state in one character, '0' plus their sum, in the order of the layers that the
// layout names: in one short call, as the page makes it at every step.
const char* simulateur_layers();

// What the last event or advance changed that the page shows (see SIMULATEUR_LAYERS).
int simulateur_changed();

// The control the focus moves to after the last event or advance, or "" when it stays.
const char* simulateur_focus();

// The control that is to hold the focus when the one named held it (or none): that one while
// it can, else the picture seen in the main area, else the first in tab order.
const char* simulateur_focus_for(const char* focused);

// Label3's caption.
const char* simulateur_label3();

// Label3's name as a screen reader reads it, under its heading.
const char* simulateur_label3_name();

// The time of the next tick due, or -1 when no timer runs.
double simulateur_next_due();

// The simulated clock's time.
double simulateur_now();

// 1 once "Quitter" has ended the program.
int simulateur_ended();

// What the last event or advance tells a screen reader, or "" when it tells nothing.
const char* simulateur_announcement();

// The stored form as JSON: the window, the controls in stored order with their accessible names
// and descriptions, the menus, the layers in stored order, and the values of the parts of
// simulateur_changed and simulateur_layers.
const char* simulateur_layout();
}
