// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "clock.h"
#include "present.h"
#include "simulateur.h"

class QAction;
class QMenu;
class QScrollBar;
class QTimer;

namespace ui {

struct Resources;
class Announcer;
class CaptionLabel;
class FormStyle;
class PictureBoxWidget;
class ScrollBar;

// The window Simulateur: every control built from the stored layout and the menus, over the
// form's clock passed on real time. Its events run the routed procedures of the form; after each
// it shows what changed in the state the procedure left, and sets a real timer for each form
// timer's next tick that can change something, or for none. It holds no logic.
class Window : public QMainWindow {
 public:
  // Nanoseconds since the window was built, as a source of the form clock's time.
  using TimeSource = std::function<qint64()>;

  // Builds the window at its load state; nothing runs and no timer ticks until the user acts.
  // Its clock follows real time, or the time source when one is given.
  explicit Window(const Resources& resources, QWidget* parent = nullptr, TimeSource time = {});
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  Window(Window&&) = delete;
  Window& operator=(Window&&) = delete;

  // Gives the picture boxes the pictures decoded after the window was built.
  void takePictures(const Resources& resources) const;

  // The form as the last procedure (or the user's last scroll-bar move) left it.
  const sim::Simulateur& form() const { return form_; }
  // True once "Quitter" has run or the window was closed: no procedure runs any more.
  bool ended() const { return ended_; }

  // The client area under the menu bar; the stored places are relative to it.
  QWidget* client() const { return client_; }
  // The widget of a stored control (picture box, button, scroll bar, label), or nullptr.
  QWidget* control(std::string_view name) const;
  // The picture box of that name, or nullptr.
  PictureBoxWidget* pictureBox(std::string_view name) const;
  // The form's clock, in milliseconds since the window was built.
  const sim::SimulatedClock& clock() const { return clock_; }
  // The real timer of form timer n (1 .. 5): it fires when that timer's next tick that can
  // change something is due, and is stopped while none can. While a timer ticks at one period
  // its real timer keeps that period.
  QTimer* wakeTimer(int n) const { return wakes_.at(n); }
  // True while any real timer is set: false once nothing can change until the user acts.
  bool waking() const;
  // Runs the ticks due by now and shows what they changed, as each wake-up of a real timer does.
  void timePassed();
  // The menu-bar entry or menu item of a stored menu, or nullptr.
  QAction* menuAction(std::string_view name) const;
  // The item list of the menu title "Alimentation".
  QMenu* alimMenu() const { return alimMenu_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls(const Resources& resources);
  void buildMenus();
  // The menu's focus hand-over and a real timer for each form timer.
  void buildTimers();
  // Runs the procedure of a control's event after the ticks due by now, then shows and waits.
  void run(void (*procedure)(sim::Simulateur&));
  // Runs the ticks due by now on the form's clock.
  void catchUp();
  // Sets each real timer for its form timer's next tick that can change something, or stops it.
  void arm();
  // Shows the form's state as the presenter gives it: every property when all is true, else
  // only what changed since the state last shown.
  void present(bool all);
  // Once the menu bar is left (or, when chosen, an entry of it chosen), gives the focus back to
  // the control it came from while that is still seen, else where the form says.
  void giveFocusBack(bool chosen);
  // The stored control that has the keyboard focus, or an empty name.
  std::string focusedControl() const;
  // From now on no procedure runs and no timer ticks.
  void stopForGood();
  // Ends the program: stops for good and closes the window, the program's only one.
  void end();

  sim::Simulateur form_;
  sim::Simulateur shown_;
  form::Presenter presenter_;
  sim::SimulatedClock clock_{form_};
  QElapsedTimer since_;  // real time since the window was built: the clock's time
  TimeSource time_;      // the time since the window was built, in nanoseconds
  bool ended_ = false;

  QWidget* client_ = nullptr;
  FormStyle* style_ = nullptr;
  QTimer* focusCheck_ = nullptr;        // hands the focus on once the menu bar is left
  QTimer* chosenCheck_ = nullptr;       // the same once an entry of the menu bar is chosen
  std::string menuFrom_;                // the control the menu bar took the focus from
  QMetaObject::Connection focusWatch_;  // keeps menuFrom_
  Announcer* announcer_ = nullptr;
  std::map<std::string_view, QWidget*> controls_;
  std::map<std::string_view, QAction*> actions_;
  std::array<ScrollBar*, 3> bars_{};     // HScroll1 .. HScroll3, in form::kBars order
  std::array<QTimer*, 6> wakes_{};       // for Timer1 .. Timer5 at 1 .. 5
  std::array<long long, 6> armedFor_{};  // the clock's time of each one's next timeout
  CaptionLabel* label3_ = nullptr;
  QMenu* alimMenu_ = nullptr;
};

}  // namespace ui
