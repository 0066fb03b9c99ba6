// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window Simulateur built from the embedded files, and the user's gestures on it.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <memory>
#include <string_view>

#include "assets.h"
#include "resources.h"
#include "window.h"

namespace fixture {

// The embedded resources, loaded and all decoded once for the whole test program and kept to
// its very end.
inline const ui::Resources& resources() {
  static const ui::Loaded* loaded = new ui::Loaded(ui::loadResources(assets::find));
  if (!loaded->error.isEmpty()) qFatal("%s", qPrintable(loaded->error));
  return loaded->resources;
}

// A new window at its load state, shown and active.
inline std::unique_ptr<ui::Window> openWindow() {
  auto window = std::make_unique<ui::Window>(resources());
  window->show();
  if (!QTest::qWaitForWindowActive(window.get())) qFatal("the window did not become active");
  return window;
}

inline QWidget* widget(const ui::Window& w, std::string_view name) {
  QWidget* found = w.control(name);
  if (!found) qFatal("no control %.*s", int(name.size()), name.data());
  return found;
}

// A click in the middle of a button, picture box or label.
inline void click(const ui::Window& w, std::string_view name) {
  QTest::mouseClick(widget(w, name), Qt::LeftButton);
}

// The user moves a scroll bar (HScroll1 .. HScroll3) to value.
inline void moveBar(const ui::Window& w, std::string_view name, int value) {
  static_cast<QScrollBar*>(widget(w, name))->setValue(value);
}

// A click on a menu-bar entry ("m2", "l3", "alim").
inline void clickMenuBar(const ui::Window& w, std::string_view name) {
  QMenuBar* bar = w.menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(w.menuAction(name)).center());
}

// Opens "Alimentation" and chooses the item ("Unipolaire", "bipolaire"), or leaves the list
// with Esc when item is empty. Returns false when the list did not open or close, or when the
// window did not become active again.
[[nodiscard]] inline bool alimentation(ui::Window& w, std::string_view item) {
  clickMenuBar(w, "alim");
  QMenu* menu = w.alimMenu();
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) return false;
  if (item.empty()) {
    QTest::keyClick(menu, Qt::Key_Escape);
  } else {
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w.menuAction(item)).center());
  }
  if (!QTest::qWaitFor([menu] { return !menu->isVisible(); })) return false;
  // The offscreen platform leaves the closed list as the active window, where a desktop gives
  // the keyboard back to the window.
  w.activateWindow();
  return QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; });
}

// Calls seen() after every wake-up of any of the window's real timers, once the ticks it ran
// have been shown (connected after the window, so it runs after the window's own slot).
template <class Seen>
void afterEveryWake(const ui::Window& w, QObject* context, Seen seen) {
  for (int n = 1; n <= 5; ++n) QObject::connect(w.wakeTimer(n), &QTimer::timeout, context, seen);
}

// True when none of the four stepping timers is enabled.
inline bool steppingDisabled(const sim::Simulateur& f) {
  return !f.Timer1.Enabled() && !f.Timer2.Enabled() && !f.Timer4.Enabled() && !f.Timer5.Enabled();
}

// The unipolar demonstration running: "Unipolaire" chosen, "Lancer Démo" clicked.
inline bool unipolarRunning(ui::Window& w) {
  if (!alimentation(w, "Unipolaire")) return false;
  click(w, "Command1");
  return w.form().Timer1.running();
}

// The unipolar pictures shown and the motor stopped: only the poller runs, and it stores
// nothing new, so any change comes from the gesture.
inline bool unipolarSettled(ui::Window& w) {
  if (!unipolarRunning(w)) return false;
  if (!QTest::qWaitFor([&w] { return w.form().Label3.Caption == "Unipolaire"; })) return false;
  click(w, "Command4");
  return !w.form().Timer1.Enabled();
}

}  // namespace fixture
