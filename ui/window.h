// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <array>
#include <map>
#include <string_view>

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

// The window Simulateur: every control built from the stored layout, the menus, and the real
// timers. Its events run the routed procedures of the form; after each procedure it shows what
// changed in the state the procedure left and applies the timer stores. It holds no logic.
class Window : public QMainWindow {
 public:
  // Builds the window at its load state; nothing runs and no timer ticks until the user acts.
  explicit Window(const Resources& resources, QWidget* parent = nullptr);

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
  // The real timer behind Timer n (1 .. 5).
  QTimer* timer(int n) const { return timers_.at(n); }
  // The menu-bar entry or menu item of a stored menu, or nullptr.
  QAction* menuAction(std::string_view name) const;
  // The item list of the menu title "Alimentation".
  QMenu* alimMenu() const { return alimMenu_; }
  // What a screen reader was last told of the motor (the announcer's name).
  QString announced() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls(const Resources& resources);
  void buildMenus();
  void buildTimers();
  // Runs the procedure that the control's event is routed to, then settles timers and shows.
  void run(std::string_view control);
  // Shows the form's state: every property when all is true, else only what changed since the
  // state last shown.
  void present(bool all);
  // Gives the focus to the picture seen in the main area, when it can take it.
  void focusSeenPicture();
  // From now on no procedure runs and no timer ticks.
  void stopForGood();
  // Ends the program: stops for good and closes the window, the program's only one.
  void end();

  sim::Simulateur form_;
  sim::Simulateur shown_;
  bool ended_ = false;

  QWidget* client_ = nullptr;
  FormStyle* style_ = nullptr;
  QTimer* focusCheck_ = nullptr;  // hands the focus on once the menu bar is left
  Announcer* announcer_ = nullptr;
  std::map<std::string_view, QWidget*> controls_;
  std::map<std::string_view, QAction*> actions_;
  std::array<QScrollBar*, 3> bars_{};  // HScroll1 .. HScroll3, in kBars order
  std::array<QTimer*, 6> timers_{};    // Timer1 .. Timer5 at 1 .. 5
  CaptionLabel* label3_ = nullptr;
  QMenu* alimMenu_ = nullptr;
};

}  // namespace ui
