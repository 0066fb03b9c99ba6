// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window Simulateur built from the embedded files, and the user's gestures on it.

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <QProperty>

#include <array>
#include <memory>
#include <string_view>

#include "assets/assets.h"
#include "form/layout.h"
#include "ui/resources.h"
#include "ui/scroll_bar.h"
#include "ui/window.h"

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

// A window at its load state, shown and active, whose time the test steps: the form's clock
// stands still but in advance(), and the window's real timers fire there alone, each at its
// timeout on that time and in the order of those timeouts, as the toolkit fires them on real
// time. The toolkit's own firings on real time are held back.
class SteppedWindow {
 public:
  SteppedWindow()
      : window_(std::make_unique<ui::Window>(resources(), nullptr, [this] { return nanos_; })) {
    for (int n = 1; n <= 5; ++n) timers_.at(n) = window_->wakeTimer(n);
    // After the form's timers, those that repeat a held arrow or track.
    for (std::size_t i = 0; i < form::kBars.size(); ++i) {
      timers_.at(6 + i) =
          static_cast<ui::ScrollBar*>(window_->control(form::kBars.at(i).name))->repeatTimer();
    }
    for (std::size_t n = 1; n < timers_.size(); ++n) {
      QTimer* wake = timers_.at(n);
      wake->installEventFilter(&gate_);
      // A start, or a new interval while it runs, counts its timeout from now.
      const auto started = [this, n, wake] {
        timeouts_.at(n) = wake->isActive() ? now() + wake->interval() : -1;
      };
      starts_.at(n) = wake->bindableActive().addNotifier(started);
      intervals_.at(n) = wake->bindableInterval().addNotifier(started);
      started();
    }
    window_->show();
    if (!QTest::qWaitForWindowActive(window_.get())) qFatal("the window did not become active");
  }
  SteppedWindow(const SteppedWindow&) = delete;
  SteppedWindow& operator=(const SteppedWindow&) = delete;
  SteppedWindow(SteppedWindow&&) = delete;
  SteppedWindow& operator=(SteppedWindow&&) = delete;

  ui::Window& operator*() const { return *window_; }
  ui::Window* operator->() const { return window_.get(); }

  // The time in milliseconds since the window was built.
  long long now() const { return nanos_ / 1'000'000; }

  // The time of the next timeout of form timer n's real timer (1 .. 5), or -1 while it is
  // stopped.
  long long timeout(int n) const { return timeouts_.at(n); }

  // Lets ms pass (ms >= 0): fires each real timer whose timeout falls in it, at that time, and
  // lets the window show what the wake-up changed before the next.
  void advance(long long ms) {
    const long long end = now() + ms;
    for (int fired = 0; fire(end); ++fired) {
      if (fired == 1'000'000) qFatal("a real timer fires without letting time pass");
    }
    nanos_ = end * 1'000'000;
  }

  // Lets time pass, one timeout after another, until done() holds, at most ms; true when it
  // held. The time then stands at the timeout after which it held.
  template <class Done>
  [[nodiscard]] bool advanceUntil(Done done, long long ms) {
    const long long end = now() + ms;
    while (!done()) {
      if (!fire(end)) {
        nanos_ = end * 1'000'000;
        return false;
      }
    }
    return true;
  }

 private:
  // Holds back the toolkit's firings on real time; lets through those that fire() sends.
  class Gate : public QObject {
   public:
    bool open = false;

   protected:
    bool eventFilter(QObject*, QEvent* event) override {
      return event->type() == QEvent::Timer && !open;
    }
  };

  // Fires the real timer with the earliest timeout up to end, as the toolkit does (among
  // timeouts at one time the lowest number first, as the clock runs ticks due together, and the
  // form's before a bar's repeat), and lets the window show what changed; false when none is due
  // by then.
  bool fire(long long end) {
    std::size_t first = 0;
    for (std::size_t n = 1; n < timers_.size(); ++n) {
      const long long at = timeouts_.at(n);
      if (at >= 0 && at <= end && (first == 0 || at < timeouts_.at(first))) first = n;
    }
    if (first == 0) return false;
    QTimer* wake = timers_.at(first);
    nanos_ = timeouts_.at(first) * 1'000'000;
    timeouts_.at(first) += wake->interval();  // a repeating timer's next timeout
    QTimerEvent event(wake->timerId());
    gate_.open = true;
    QCoreApplication::sendEvent(wake, &event);
    gate_.open = false;
    // What a wake-up changes is painted over a few rounds of the event loop, as it is between
    // two timeouts on real time.
    QEventLoop loop;
    for (int round = 0; round < 100 && loop.processEvents(); ++round) {
    }
    return true;
  }

  qint64 nanos_ = 0;
  // Timer1 .. Timer5's real timers at 1 .. 5, then the bars' repeats, and each one's timeout.
  std::array<QTimer*, 9> timers_{};
  std::array<long long, 9> timeouts_{};
  Gate gate_;
  std::unique_ptr<ui::Window> window_;
  std::array<QPropertyNotifier, 9> starts_, intervals_;  // keep timeouts_
};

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
