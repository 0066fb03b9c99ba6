// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QAction;
class QMenuBar;

// What the window's own controls tell a screen reader beyond their names: picture boxes are
// images shown only where a sighted user sees them, the menu-bar entries carry the form's names,
// Label3 is read under its heading, the scroll bars' values are read in words, and an announcer
// says what the motor does.
namespace ui {

// Gives the form's picture boxes, labels, bars, menu-bar entries and announcer their accessible
// interfaces, and the bars their words on the bus once a reader is there; call it once a
// QApplication exists (more than once is safe).
void installAccessibility();

// Tells screen readers that widget now shows, or no longer does: both states that its accessible
// interface reports from that, showing and visible, so that what a reader holds of them matches
// the screen (the toolkit's bridge tells showing alone).
void tellShown(QWidget* widget, bool shown);

// Marks action as an entry of bar, named and described for screen readers by the form.
void markMenuBarEntry(QAction* action, QMenuBar* bar);

// An invisible notification that a screen reader speaks whenever it says something new, without
// taking the focus: each announcement shows it anew with the text as its name.
class Announcer : public QWidget {
 public:
  explicit Announcer(QWidget* parent);

  // Tells what is said (nothing when it is empty).
  void announce(const QString& said);
};

}  // namespace ui
