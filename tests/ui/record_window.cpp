// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a script of the user's gestures and of time on the offscreen window, whose clock the
// script drives, and prints one line after each of what the window then shows: the picture boxes
// (drawn, told to a reader, taking the focus), the focus, Label3, the bars and what was said. The
// page's player prints the same lines for the same script.
//   record_window < script
// Script lines: "click NAME", "menu ITEM" (or "menu" to leave it and the bar with Esc), "about",
// "tab", "esc", "key BAR KEY" (Left, Right, PageUp, PageDown, Home, End), "wait MS", and for the
// chronogram "chrono" (opened, or closed when open, the keyboard left where it is) and "next"
// ("Pas suivant"); while it is open, each line ends with what the chronogram shows.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QWheelEvent>

#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "form/input.h"
#include "form/layout.h"
#include "logic/layers.h"
#include "tests/ui/fixture.h"
#include "ui/chronogram_window.h"
#include "ui/picture_box.h"

namespace {

// What the announcer says, each time it says it.
class Said : public QObject {
 public:
  explicit Said(QWidget* announcer) : announcer_(announcer) { announcer->installEventFilter(this); }
  std::vector<QString> take() { return std::exchange(said_, {}); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) said_.push_back(announcer_->accessibleName());
    return false;
  }

 private:
  QWidget* announcer_;
  std::vector<QString> said_;
};

std::string focusedName(const ui::Window& w) {
  QWidget* f = QApplication::focusWidget();
  if (f == nullptr) return {};
  const std::string name = f->objectName().toStdString();
  return w.control(name) == f ? name : std::string();
}

std::string record(ui::Window& w, Said& said) {
  if (w.ended()) return "ended";
  std::ostringstream out;
  out << "focus=" << focusedName(w) << " |";
  for (const sim::Layer& layer : sim::kLayers) {
    const ui::PictureBoxWidget* box = w.pictureBox(layer.name);
    const bool visible = box->isVisible();
    out << ' ' << layer.name << ':' << (visible ? 'v' : '-') << (visible && box->seen() ? 'e' : '-')
        << (visible && (box->focusPolicy() & Qt::TabFocus) != 0 ? 't' : '-');
  }
  QWidget* label3 = w.control("Label3");
  out << " | " << static_cast<QLabel*>(label3)->text().toStdString() << " / "
      << label3->accessibleName().toStdString() << " |";
  for (const form::Bar& bar : form::kBars) {
    auto* b = static_cast<QScrollBar*>(w.control(bar.name));
    out << ' ' << b->minimum() << ',' << b->maximum() << ',' << b->value() << ','
        << QAccessible::queryAccessibleInterface(b)->text(QAccessible::Value).toStdString();
  }
  out << " | said:";
  for (const QString& s : said.take()) out << " «" << s.toStdString() << "»";
  // The chronogram while it is open: its steps' headers, each row's cells, the counts and "Pas
  // suivant".
  if (const ui::ChronogramWindow* c = w.chronogramWindow()) {
    const QAbstractItemModel* m = c->table()->model();
    int columns = 0;
    while (columns < m->columnCount() &&
           !m->headerData(columns, Qt::Horizontal).toString().isEmpty()) {
      ++columns;
    }
    out << " | chrono:";
    for (int i = 0; i < columns; ++i) {
      out << ' ' << m->headerData(i, Qt::Horizontal).toString().toStdString();
    }
    for (int r = 0; r < m->rowCount(); ++r) {
      out << " ; " << m->headerData(r, Qt::Vertical).toString().toStdString() << ':';
      for (int i = 0; i < columns; ++i)
        out << ' ' << m->index(r, i).data().toString().toStdString();
    }
    out << " ; " << c->stepsLabel()->text().toStdString() << " ; "
        << c->angleLabel()->text().toStdString() << " ; "
        << (c->nextStepButton()->isEnabled() ? "next" : "no next") << ": "
        << c->nextStepButton()->accessibleDescription().toStdString();
  }
  // The input events the midend took, which the page must hand it the same.
  std::istringstream took(w.midend().takeJournal());
  out << " | took:";
  for (std::string event; std::getline(took, event);) out << " «" << event << "»";
  return out.str();
}

const std::map<std::string, Qt::Key> kKeys = {
    {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},   {"Up", Qt::Key_Up},
    {"Down", Qt::Key_Down}, {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown},
    {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
};

// A point of a bar, x pixels from its left edge, at half its height.
QPoint along(QWidget* bar, int x) {
  return {x, bar->height() / 2};
}

QWidget* keyTarget(ui::Window& w) {
  QWidget* f = QApplication::focusWidget();
  return f != nullptr ? f : &w;
}

// Plays one line; false when it is not understood or the window did not follow.
bool play(fixture::SteppedWindow& stepped, const std::string& line) {
  ui::Window& w = *stepped;
  std::istringstream in(line);
  std::string verb, a, b, c;
  in >> verb >> a >> b >> c;
  if (verb == "click") {
    fixture::click(w, a);
    return true;
  }
  if (verb == "menu") {
    if (!fixture::alimentation(w, a)) return false;
    // Left without a choice: a second Esc leaves the menu bar that the first left highlighted.
    if (a.empty() && w.menuBar()->hasFocus()) QTest::keyClick(w.menuBar(), Qt::Key_Escape);
    return true;
  }
  if (verb == "about") {
    fixture::clickMenuBar(w, "m2");
    return true;
  }
  if (verb == "tab") {
    // The last tab stop, the photo, would take the focus round to the first; the page would
    // hand it to the browser instead.
    if (focusedName(w) != "Picture18") QTest::keyClick(keyTarget(w), Qt::Key_Tab);
    return true;
  }
  if (verb == "esc") {
    QTest::keyClick(keyTarget(w), Qt::Key_Escape);
    return true;
  }
  if (verb == "key" && kKeys.count(b) == 1 && form::barNumber(a) != 0) {
    w.control(a)->setFocus();
    QTest::keyClick(w.control(a), kKeys.at(b));
    return true;
  }
  if (verb == "chrono") {
    if (w.chronogramWindow() != nullptr) {
      w.closeChronogram();
    } else {
      w.openChronogram(false);
      // The offscreen platform activates every window shown; a desktop leaves this one active.
      w.activateWindow();
      return QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; });
    }
    return true;
  }
  // "Pas suivant", clicked where the keyboard is not.
  if (verb == "next") {
    if (w.chronogramWindow() != nullptr) w.chronogramWindow()->nextStepButton()->click();
    return true;
  }
  if (verb == "wait") {
    stepped.advance(std::stoll(a));
    return true;
  }
  // The wheel turned over a bar by some notches, one at a time, away from the user for a
  // positive count.
  if (verb == "wheel" && form::barNumber(a) != 0) {
    QWidget* bar = w.control(a);
    const QPoint at = along(bar, bar->width() / 2);
    const int notches = std::stoi(b);
    for (int i = 0; i < std::abs(notches); ++i) {
      QWheelEvent turn(at, bar->mapToGlobal(at), QPoint(),
                       QPoint(0, notches > 0 ? form::kWheelNotch : -form::kWheelNotch),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(bar, &turn);
    }
    return true;
  }
  // A press at one place of a bar, held for some milliseconds, moved to another and released.
  if (verb == "hold" && form::barNumber(a) != 0) {
    QWidget* bar = w.control(a);
    QTest::mousePress(bar, Qt::LeftButton, {}, along(bar, std::stoi(b)));
    stepped.advance(std::stoll(c));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, along(bar, std::stoi(b)));
    return true;
  }
  if (verb == "drag" && form::barNumber(a) != 0) {
    QWidget* bar = w.control(a);
    QTest::mousePress(bar, Qt::LeftButton, {}, along(bar, std::stoi(b)));
    QTest::mouseMove(bar, along(bar, std::stoi(c)));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, along(bar, std::stoi(c)));
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  fixture::SteppedWindow stepped;
  ui::Window& w = *stepped;
  w.midend().keepJournal();
  Said said(w.findChild<QWidget*>(QStringLiteral("annonce")));
  std::cout << record(w, said) << '\n';
  std::string line;
  while (!w.ended() && std::getline(std::cin, line)) {
    if (!play(stepped, line)) {
      std::cerr << "record_window: cannot play « " << line << " »\n";
      return 2;
    }
    // What the gesture left queued (the focus handed back after a menu choice) runs first.
    QApplication::processEvents();
    std::cout << record(w, said) << '\n';
  }
  return 0;
}
