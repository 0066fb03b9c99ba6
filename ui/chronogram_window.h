// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>

#include "form/midend.h"

class QLabel;
class QPushButton;
class QTableView;

namespace ui {

class ChronogramModel;

// The second top-level window, "Chronogramme": the open chronogram of the midend as a table (its
// rows' and columns' headers read by a screen reader), the steps and the angle counted under it,
// and "Pas suivant". It shows what the midend holds and decides nothing; the main window opens
// and closes it, and tells it when the chronogram changed.
class ChronogramWindow : public QWidget {
 public:
  // The window over the midend's chronogram, hidden; `nextStep` hands "Pas suivant" on, and
  // `closed` tells that the user closed the window.
  ChronogramWindow(const form::Midend& midend, std::function<void()> nextStep,
                   std::function<void()> closed, QWidget* parent);
  ChronogramWindow(const ChronogramWindow&) = delete;
  ChronogramWindow& operator=(const ChronogramWindow&) = delete;
  ChronogramWindow(ChronogramWindow&&) = delete;
  ChronogramWindow& operator=(ChronogramWindow&&) = delete;
  ~ChronogramWindow() override;

  // Shows what the midend's open chronogram and "Pas suivant" now hold.
  void shown();

  // The table of the traces.
  QTableView* table() const { return table_; }
  // The button "Pas suivant".
  QPushButton* nextStepButton() const { return next_; }
  // The lines "Pas effectués" and "Angle parcouru".
  QLabel* stepsLabel() const { return steps_; }
  QLabel* angleLabel() const { return angle_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Has the view draw columns first .. last again, headers included.
  void drawColumns(int first, int last) const;

  const form::Midend& midend_;
  std::function<void()> closed_;
  ChronogramModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* steps_ = nullptr;
  QLabel* angle_ = nullptr;
  QPushButton* next_ = nullptr;
};

}  // namespace ui
