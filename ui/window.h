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
#include <vector>

#include "form/midend.h"
#include "logic/clock.h"
#include "logic/simulateur.h"
#include "ui/captions.h"
#include "ui/resources.h"

class QAction;
class QMenu;
class QScrollBar;
class QTimer;

namespace ui {

struct BarInput;
class Announcer;
class CaptionLabel;
class ChronogramWindow;
class FormStyle;
class PictureBoxWidget;
class ScrollBar;

// The window Simulateur: every control built from the stored layout and the menus, over the
// form's midend passed on real time. It hands the midend each input as it comes and the time,
// applies what the midend answers to show, and sets a real timer for each form timer's next tick
// that can change something, or for none. It holds no logic.
class Window : public QMainWindow {
 public:
  // Nanoseconds since the window was built, as a source of the form clock's time.
  using TimeSource = std::function<qint64()>;

  // Builds the window at its load state; nothing runs and no timer ticks until the user acts.
  // Its clock follows real time, or the time source when one is given. A picture missing or null
  // in resources leaves its box empty until takePictures(); no font is measured before the window
  // is shown.
  explicit Window(const Resources& resources, QWidget* parent = nullptr, TimeSource time = {});
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  Window(Window&&) = delete;
  Window& operator=(Window&&) = delete;

  // Gives the picture boxes the pictures decoded after the window was built, the null ones left
  // out.
  void takePictures(const Pictures& pictures) const;
  // The captions of the labels and buttons as shown at load, in stored order, to lay out ahead.
  std::vector<CaptionAt> captionsAtLoad() const;
  // Has the labels and buttons draw their captions as laid out ahead, given in the order of
  // captionsAtLoad(), whenever they show them at that width.
  void takeCaptions(std::vector<LaidCaption> laid);

  // The form as the last procedure (or the user's last scroll-bar move) left it.
  const sim::Simulateur& form() const { return midend_.form(); }
  // The running form that the window shows.
  form::Midend& midend() { return midend_; }
  // True once "Quitter" has run or the window was closed: no procedure runs any more.
  bool ended() const { return midend_.ended(); }

  // The client area under the menu bar; the stored places are relative to it.
  QWidget* client() const { return client_; }
  // The widget of a stored control (picture box, button, scroll bar, label), or nullptr.
  QWidget* control(std::string_view name) const;
  // The picture box of that name, or nullptr.
  PictureBoxWidget* pictureBox(std::string_view name) const;
  // The widget of the control stored just before `name`, which lies over it; none for the first.
  QWidget* storedAbove(std::string_view name) const;
  // The form's clock, in milliseconds since the window was built.
  const sim::SimulatedClock& clock() const { return midend_.clock(); }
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

  // Opens the window "Chronogramme" beside this one (the midend's chronogram opened empty), or
  // raises it when open; it takes the keyboard when `focus` is true.
  void openChronogram(bool focus = true);
  // Closes the window "Chronogramme", and the midend's chronogram with it.
  void closeChronogram();
  // F2: opens the window "Chronogramme", or closes it when open.
  void toggleChronogram();
  // The window "Chronogramme" while it is open, else nullptr.
  ChronogramWindow* chronogramWindow() const;
  // "Pas suivant", handed to the midend, then shown and waited on.
  void nextStep();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls(const Resources& resources);
  void buildMenus();
  // The menu's focus hand-over and a real timer for each form timer.
  void buildTimers();
  // The click of a control or menu entry, handed to the midend, then shown and waited on.
  void click(std::string_view name);
  // What a scroll bar hands on of the user's input, for bar n (1 .. 3).
  BarInput barInput(int n);
  // The milliseconds since the window was built, as the midend counts them.
  long long now() const;
  // Applies what the midend answers: shows it, ends the window after "Quitter", and waits.
  void answered();
  // Sets each real timer for its form timer's next tick that can change something, or stops it.
  void arm();
  // Shows what the midend's presentation holds: every property when all is true, else only the
  // parts it says changed.
  void present(bool all);
  // Once the menu bar is left (or, when chosen, an entry of it chosen), gives the focus back to
  // the control it came from while that is still seen, else where the form says.
  void giveFocusBack(bool chosen);
  // The stored control of a widget, or an empty name for any other.
  std::string nameOf(const QWidget* widget) const;
  // From now on no procedure runs and no timer ticks.
  void stopForGood();
  // Ends the program: stops for good and closes the window, the program's only one.
  void end();

  form::Midend midend_;
  QElapsedTimer since_;  // real time since the window was built: the clock's time
  TimeSource time_;      // the time since the window was built, in nanoseconds
  bool closed_ = false;  // the window is closing: nothing is shown any more

  QWidget* client_ = nullptr;
  FormStyle* style_ = nullptr;
  QTimer* focusCheck_ = nullptr;        // hands the focus on once the menu bar is left
  QTimer* chosenCheck_ = nullptr;       // the same once an entry of the menu bar is chosen
  std::string menuFrom_;                // the control the menu bar took the focus from
  QMetaObject::Connection focusWatch_;  // keeps menuFrom_ and tells the midend of the focus
  Announcer* announcer_ = nullptr;
  std::map<std::string_view, QWidget*> controls_;
  std::map<std::string_view, QAction*> actions_;
  std::array<ScrollBar*, 3> bars_{};     // HScroll1 .. HScroll3, in form::kBars order
  std::array<QTimer*, 6> wakes_{};       // for Timer1 .. Timer5 at 1 .. 5
  std::array<long long, 6> armedFor_{};  // the clock's time of each one's next timeout
  std::array<CaptionLabel*, form::kLiveLabels.size()> labels_{};  // in kLiveLabels order
  QMenu* alimMenu_ = nullptr;
  ChronogramWindow* chronogram_ = nullptr;  // made when first opened
  std::vector<LaidCaption> laid_;           // the captions at load, laid out ahead
};

}  // namespace ui
