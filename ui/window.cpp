// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "form/descriptions.h"
#include "form/layout.h"
#include "form/present.h"
#include "logic/layers.h"
#include "ui/accessible.h"
#include "ui/caption_button.h"
#include "ui/caption_label.h"
#include "ui/form_style.h"
#include "ui/picture_box.h"
#include "ui/resources.h"
#include "ui/scroll_bar.h"

namespace ui {
namespace {

QString text(std::string_view s) {
  return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QRect pixelRect(const form::Control& c) {
  return {form::pixels(c.Left), form::pixels(c.Top), form::pixels(c.Width), form::pixels(c.Height)};
}

// A stored colour: &H00BBGGRR, or a system colour taken from the application's palette.
QColor colour(form::Colour stored) {
  if ((stored & 0x80000000) != 0) {
    const QPalette system = QGuiApplication::palette();
    switch (stored & 0xFF) {
      case form::kWindowBackground & 0xFF:
        return system.color(QPalette::Base);
      case form::kWindowText & 0xFF:
        return system.color(QPalette::Text);
      default:
        return system.color(QPalette::Window);
    }
  }
  return {int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF)};
}

// The control's stored colours as its palette's Window and WindowText; the rest is the default.
void applyColours(QWidget* widget, const form::Control& c) {
  QPalette palette = widget->palette();
  if (c.BackColor != form::kNoColour) palette.setColor(QPalette::Window, colour(c.BackColor));
  if (c.ForeColor != form::kNoColour) palette.setColor(QPalette::WindowText, colour(c.ForeColor));
  widget->setPalette(palette);
}

// Gives the bar the range, steps, value and words shown, without raising its valueChanged.
void push(ScrollBar* bar, const form::BarView& shown) {
  const QSignalBlocker quiet(bar);
  bar->setRange(shown.Min, shown.Max);
  bar->setSingleStep(shown.SmallChange);
  bar->setPageStep(shown.LargeChange);
  bar->setValue(shown.Value);
  bar->setValueWords(QString::fromStdString(shown.words));
}

}  // namespace

Window::Window(const Resources& resources, QWidget* parent, TimeSource time)
    : QMainWindow(parent),
      time_(std::move(time)),
      client_(new QWidget(this)),
      style_(new FormStyle),
      focusCheck_(new QTimer(this)),
      chosenCheck_(new QTimer(this)) {
  since_.start();
  if (!time_) time_ = [this] { return since_.nsecsElapsed(); };
  installAccessibility();
  style_->setParent(this);
  setWindowTitle(text(form::kCaption));
  // The program reads its icon after the first frame; a window built with it takes it here.
  if (!resources.icon.isNull()) setWindowIcon(resources.icon);
  client_->setFixedSize(form::pixels(form::kClientWidth), form::pixels(form::kClientHeight));
  setCentralWidget(client_);
  buildControls(resources);
  buildMenus();
  buildTimers();
  announcer_ = new Announcer(client_);
  // The window is fixed data: its size is the client area under the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  present(true);
  control("Command1")->setFocus();
}

Window::~Window() {
  // The application outlives the window, and tells of focus changes while its widgets go.
  disconnect(focusWatch_);
}

void Window::buildControls(const Resources& resources) {
  for (const form::Control& c : form::kControls) {
    QWidget* widget = nullptr;
    switch (c.kind) {
      case form::PictureBox: {
        const auto frame = has(c.look, form::kFrameFlat) ? PictureBoxWidget::Frame::Flat
                                                         : PictureBoxWidget::Frame::Sunken3D;
        widget = new PictureBoxWidget(resources.pictures.at(std::string(c.name)), frame, client_);
        widget->setGeometry(pixelRect(c));
        break;
      }
      case form::Button: {
        auto* button = new CaptionButton(text(c.Caption), client_);
        button->setFont(resources.font(c.font));
        button->setGeometry(pixelRect(c));
        const auto procedure = form::routeOf(c.name);
        connect(button, &QPushButton::clicked, this, [this, procedure] { run(procedure); });
        if (has(c.look, form::kCancel)) {
          auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
          connect(esc, &QShortcut::activated, this, [this, procedure] { run(procedure); });
        }
        widget = button;
        break;
      }
      case form::HScrollBar: {
        auto* bar = new ScrollBar(client_);
        bar->setStyle(style_);
        bar->setGeometry(pixelRect(c));
        const std::size_t i = std::size_t(form::barNumber(c.name)) - 1;
        bars_.at(i) = bar;
        // A move runs no procedure: it only writes Value, which the bar shows with its new words.
        // A move can wake a stepping timer that stood still, so the real timer is set again.
        connect(bar, &QScrollBar::valueChanged, this,
                [this, model = form::kBars.at(i).model](int v) {
                  if (ended_) return;
                  catchUp();
                  (form_.*model).setValue(v);
                  present(false);
                  arm();
                });
        widget = bar;
        break;
      }
      case form::Label: {
        const Qt::Alignment across = has(c.look, form::kLeft) ? Qt::AlignLeft : Qt::AlignHCenter;
        auto* label = new CaptionLabel(text(c.Caption), resources.font(c.font), across,
                                       has(c.look, form::kBorder), has(c.look, form::kAutoSize),
                                       pixelRect(c), client_);
        if (c.name == "Label3") label3_ = label;
        widget = label;
        break;
      }
      case form::Timer:
        continue;
    }
    applyColours(widget, c);
    widget->setObjectName(text(c.name));
    widget->setAccessibleName(QString::fromStdString(form::accessibleName(c.name)));
    widget->setAccessibleDescription(QString::fromStdString(form::accessibleDescription(c.name)));
    // Each control goes under those stored before it: the first stored lies on top.
    widget->lower();
    controls_.emplace(c.name, widget);
  }

  // Focus follows TabIndex among the controls that take it; Qt skips the hidden ones.
  std::array<const form::Control*, form::kControls.size()> byTab{};
  std::transform(form::kControls.begin(), form::kControls.end(), byTab.begin(),
                 [](const form::Control& c) { return &c; });
  std::stable_sort(byTab.begin(), byTab.end(), [](const form::Control* a, const form::Control* b) {
    return a->TabIndex < b->TabIndex;
  });
  QWidget* previous = nullptr;
  for (const form::Control* c : byTab) {
    QWidget* widget = control(c->name);
    if (!widget || widget->focusPolicy() == Qt::NoFocus) continue;
    if (previous) setTabOrder(previous, widget);
    previous = widget;
  }
}

void Window::buildMenus() {
  QMenuBar* bar = menuBar();
  // The menu bar belongs to the window: the client area and its stored places lie under it.
  bar->setNativeMenuBar(false);
  // Alt pressed and released alone puts the menu bar in keyboard mode, in every style.
  bar->setStyle(style_);
  // F10 does the same as Alt alone: the menu bar is told an Alt press and release, so that the
  // toolkit's own keyboard mode (and its return of the focus afterwards) serves both.
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, [this] {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &override);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : this,
                                &release);
  });
  for (const form::Menu& m : form::kMenus) {
    const bool hasItems =
        std::any_of(form::kMenus.begin(), form::kMenus.end(),
                    [&m](const form::Menu& item) { return item.parent == m.name; });
    QAction* action = nullptr;
    if (hasItems) {
      alimMenu_ = new QMenu(text(m.Caption), bar);
      action = alimMenu_->menuAction();
      markMenuBarEntry(action, bar);
      bar->addMenu(alimMenu_);
      // A menu title with items gets its Click when its list opens, chosen or not.
      connect(alimMenu_, &QMenu::aboutToShow, this,
              [this, procedure = form::routeOf(m.name)] { run(procedure); });
      // Once the menu bar is left, the focus goes back to the control it came from while that
      // is still seen, as it does when the list closes.
      connect(alimMenu_, &QMenu::aboutToHide, focusCheck_, qOverload<>(&QTimer::start));
    } else {
      if (m.parent.empty()) {
        action = new QAction(text(m.Caption), bar);
        markMenuBarEntry(action, bar);
        bar->addAction(action);
      } else {
        action = alimMenu_->addAction(text(m.Caption));
      }
      if (const auto procedure = form::routeOf(m.name)) {
        connect(action, &QAction::triggered, this, [this, procedure] { run(procedure); });
      }
      // A chosen entry leaves the menu bar, once the toolkit is done with the choice.
      connect(action, &QAction::triggered, chosenCheck_, qOverload<>(&QTimer::start));
    }
    action->setObjectName(text(m.name));
    actions_.emplace(m.name, action);
  }
}

void Window::takePictures(const Resources& resources) const {
  for (const sim::Layer& layer : sim::kLayers) {
    if (!form::paintedAtLoad(layer.name))
      pictureBox(layer.name)->setPicture(resources.pictures.find(layer.name)->second);
  }
}

void Window::buildTimers() {
  // Run once the closed menu has handed the focus back, after its own events.
  focusCheck_->setSingleShot(true);
  focusCheck_->setInterval(0);
  connect(focusCheck_, &QTimer::timeout, this, [this] { giveFocusBack(false); });
  chosenCheck_->setSingleShot(true);
  chosenCheck_->setInterval(0);
  connect(chosenCheck_, &QTimer::timeout, this, [this] { giveFocusBack(true); });
  // The control the menu bar or an opened list takes the focus from, to give it back to.
  focusWatch_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (to != menuBar() && to != alimMenu_) return;
        const std::string name = from != nullptr ? from->objectName().toStdString() : std::string();
        if (!name.empty() && control(name) == from) menuFrom_ = name;
      });
  for (int n = 1; n <= 5; ++n) {
    auto* wake = new QTimer(this);
    wake->setTimerType(Qt::PreciseTimer);
    connect(wake, &QTimer::timeout, this, [this, n] {
      if (ended_) return;  // a wake-up already queued when the program ended runs nothing
      armedFor_.at(n) += wakes_.at(n)->interval();  // the toolkit has set its next timeout
      timePassed();
    });
    wakes_.at(n) = wake;
  }
}

void Window::run(void (*procedure)(sim::Simulateur&)) {
  // A click already queued when the program ended runs nothing.
  if (ended_ || procedure == nullptr) return;
  catchUp();
  clock_.run(procedure);
  if (form_.ended()) {
    end();
    return;
  }
  present(false);
  arm();
}

void Window::catchUp() {
  const long long now = time_() / 1'000'000;
  if (now > clock_.now()) clock_.advance(now - clock_.now());
}

void Window::arm() {
  for (int n = 1; n <= 5; ++n) {
    QTimer* wake = wakes_.at(n);
    const long long due = clock_.nextDue(n);
    if (due < 0) {
      wake->stop();
      continue;
    }
    // A timer ticking at one period keeps its real timer's period, which the toolkit holds to
    // the nanosecond; starting it again at each tick would round each one to the millisecond.
    if (wake->isActive() && due == armedFor_.at(n)) continue;
    // Rounded up, so that the clock has reached the due millisecond when the timer fires.
    const qint64 ns = due * 1'000'000 - time_();
    wake->start(int(std::max<qint64>(0, (ns + 999'999) / 1'000'000)));
    armedFor_.at(n) = due;
  }
}

void Window::timePassed() {
  if (ended_) return;
  catchUp();
  present(false);
  arm();
}

bool Window::waking() const {
  return std::any_of(wakes_.begin() + 1, wakes_.end(),
                     [](const QTimer* t) { return t->isActive(); });
}

void Window::giveFocusBack(bool chosen) {
  if (ended_ || QApplication::activePopupWidget()) return;
  // A list closed by Esc leaves its title highlighted: the keyboard is still in the menu bar.
  if (!chosen && menuBar()->activeAction()) return;
  const std::string focused = focusedControl();
  const std::string_view to = form::focusFor(form_, focused.empty() ? menuFrom_ : focused);
  if (to != focused) control(to)->setFocus(Qt::OtherFocusReason);
}

std::string Window::focusedControl() const {
  const QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) return {};
  std::string name = focused->objectName().toStdString();
  return control(name) == focused ? name : std::string();
}

void Window::present(bool all) {
  const form::Presentation p = presenter_.present(shown_, form_, focusedControl());
  if (all || p.boxesChanged) {
    for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
      const form::BoxView& shown = p.view.boxes.at(i);
      PictureBoxWidget* box = pictureBox(sim::kLayers.at(i).name);
      box->setFocusPolicy(shown.tabStop ? Qt::StrongFocus : Qt::NoFocus);
      box->setVisible(shown.visible);
      box->setSeen(shown.exposed);
    }
  }
  // A key must never land on a control the user did not choose, nor on one not seen.
  if (!p.focus.empty()) control(p.focus)->setFocus(Qt::OtherFocusReason);
  if (all || p.label3Changed) {
    label3_->setCaption(text(p.view.label3Caption));
    label3_->setAccessibleName(QString::fromStdString(p.view.label3Name));
  }
  announcer_->announce(QString::fromStdString(p.announcement));
  if (all || p.barsChanged) {
    for (std::size_t i = 0; i < bars_.size(); ++i) push(bars_.at(i), p.view.bars.at(i));
  }
  shown_ = form_;
}

void Window::stopForGood() {
  ended_ = true;
  for (int n = 1; n <= 5; ++n) wakes_.at(n)->stop();
}

void Window::end() {
  stopForGood();
  close();
}

void Window::closeEvent(QCloseEvent* event) {
  // Closing runs no procedure and ends the program like "Quitter", even in mid-demonstration.
  stopForGood();
  event->accept();
}

QWidget* Window::control(std::string_view name) const {
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

PictureBoxWidget* Window::pictureBox(std::string_view name) const {
  const form::Control* c = form::findControl(name);
  return c && c->kind == form::PictureBox ? static_cast<PictureBoxWidget*>(control(name)) : nullptr;
}

QAction* Window::menuAction(std::string_view name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

}  // namespace ui
