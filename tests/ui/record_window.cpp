// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays a script of the user's gestures and of time on the offscreen window, whose clock the
// script drives, and prints one line after each of what the window then shows: the picture boxes
// (drawn, told to a reader, taking the focus), the focus, Label3, the bars and what was said. The
// page's player prints the same lines for the same script.
//   record_window < script
// Script lines: "click NAME", "menu ITEM" (or "menu" to leave it and the bar with Esc), "about",
// "tab", "esc", "key BAR KEY" (Left, Right, PageUp, PageDown, Home, End), "wait MS".
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>

#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "form/layout.h"
#include "logic/layers.h"
#include "tests/ui/fixture.h"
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

std::string record(const ui::Window& w, Said& said) {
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
  return out.str();
}

// Lets ms pass on the window's clock, waking it at each tick due meanwhile, as its real timers
// would.
void wait(ui::Window& w, qint64& nanos, long long ms) {
  const long long end = nanos / 1'000'000 + ms;
  for (long long due = w.clock().nextDue(); due >= 0 && due <= end; due = w.clock().nextDue()) {
    nanos = due * 1'000'000;
    w.timePassed();
  }
  nanos = end * 1'000'000;
  w.timePassed();
}

const std::map<std::string, Qt::Key> kKeys = {
    {"Left", Qt::Key_Left},         {"Right", Qt::Key_Right}, {"PageUp", Qt::Key_PageUp},
    {"PageDown", Qt::Key_PageDown}, {"Home", Qt::Key_Home},   {"End", Qt::Key_End},
};

QWidget* keyTarget(ui::Window& w) {
  QWidget* f = QApplication::focusWidget();
  return f != nullptr ? f : &w;
}

// Plays one line; false when it is not understood or the window did not follow.
bool play(ui::Window& w, qint64& nanos, const std::string& line) {
  std::istringstream in(line);
  std::string verb, a, b;
  in >> verb >> a >> b;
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
  if (verb == "wait") {
    wait(w, nanos, std::stoll(a));
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  qint64 nanos = 0;
  ui::Window w(fixture::resources(), nullptr, [&nanos] { return nanos; });
  w.show();
  if (!QTest::qWaitForWindowActive(&w)) {
    std::cerr << "record_window: the window did not become active\n";
    return 1;
  }
  Said said(w.findChild<QWidget*>(QStringLiteral("annonce")));
  std::cout << record(w, said) << '\n';
  std::string line;
  while (!w.ended() && std::getline(std::cin, line)) {
    if (!play(w, nanos, line)) {
      std::cerr << "record_window: cannot play « " << line << " »\n";
      return 2;
    }
    // What the gesture left queued (the focus handed back after a menu choice) runs first.
    QApplication::processEvents();
    std::cout << record(w, said) << '\n';
  }
  return 0;
}
