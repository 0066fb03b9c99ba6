// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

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

#include "accessible.h"
#include "announce.h"
#include "descriptions.h"
#include "layers.h"
#include "layout.h"
#include "resources.h"
#include "widgets.h"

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

using F = sim::Simulateur;

// The scroll bars of the form, in the order of the window's bars_.
struct Bar {
  std::string_view name;
  sim::ScrollBar F::*model;
};
constexpr std::array<Bar, 3> kBars = {{
    {"HScroll1", &F::HScroll1},
    {"HScroll2", &F::HScroll2},
    {"HScroll3", &F::HScroll3},
}};

// Gives the bar the model's range, steps and value without raising its valueChanged.
void push(QScrollBar* bar, const sim::ScrollBar& model) {
  const QSignalBlocker quiet(bar);
  bar->setRange(model.Min(), model.Max());
  bar->setSingleStep(model.SmallChange());
  bar->setPageStep(model.LargeChange());
  bar->setValue(model.Value());
}

}  // namespace

Window::Window(const Resources& resources, QWidget* parent)
    : QMainWindow(parent),
      client_(new QWidget(this)),
      style_(new FormStyle),
      focusCheck_(new QTimer(this)) {
  since_.start();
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
        const auto i = std::find_if(kBars.begin(), kBars.end(),
                                    [&c](const Bar& b) { return b.name == c.name; }) -
                       kBars.begin();
        bars_.at(i) = bar;
        // A move runs no procedure: it only writes Value, which the bar already shows.
        // A move can wake a stepping timer that stood still, so the real timer is set again.
        connect(bar, &QScrollBar::valueChanged, this, [this, model = kBars.at(i).model](int v) {
          if (ended_) return;
          catchUp();
          (form_.*model).setValue(v);
          (shown_.*model).setValue(v);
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
      // Once the menu bar is left, the toolkit gives the focus back to the control it came
      // from; when opening the menu hid that picture, the menu bar would keep the focus.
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
    }
    action->setObjectName(text(m.name));
    actions_.emplace(m.name, action);
  }
}

void Window::takePictures(const Resources& resources) const {
  for (const sim::Layer& layer : sim::kLayers) {
    if (!seenAtLoad(layer.name))
      pictureBox(layer.name)->setPicture(resources.pictures.find(layer.name)->second);
  }
}

void Window::buildTimers() {
  // Run once the closed menu has handed the focus back, after its own events.
  focusCheck_->setSingleShot(true);
  focusCheck_->setInterval(0);
  connect(focusCheck_, &QTimer::timeout, this, [this] {
    if (menuBar()->hasFocus() && !menuBar()->activeAction() && !QApplication::activePopupWidget()) {
      focusSeenPicture();
    }
  });
  for (int n = 1; n <= 5; ++n) {
    auto* wake = new QTimer(this);
    wake->setTimerType(Qt::PreciseTimer);
    connect(wake, &QTimer::timeout, this, [this, n] {
      if (ended_) return;  // a wake-up already queued when the program ended runs nothing
      armedFor_.at(n) += wakes_.at(n)->interval();  // the toolkit has set its next timeout
      catchUp();
      present(false);
      arm();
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
  const long long now = since_.elapsed();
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
    const qint64 ns = due * 1'000'000 - since_.nsecsElapsed();
    wake->start(int(std::max<qint64>(0, (ns + 999'999) / 1'000'000)));
    armedFor_.at(n) = due;
  }
}

bool Window::waking() const {
  return std::any_of(wakes_.begin() + 1, wakes_.end(),
                     [](const QTimer* t) { return t->isActive(); });
}

void Window::present(bool all) {
  QWidget* const focused = QApplication::focusWidget();
  bool focusedHidden = false;
  for (const sim::Layer& layer : sim::kLayers) {
    const bool visible = (form_.*layer.box).Visible;
    PictureBoxWidget* box = pictureBox(layer.name);
    if (all || visible != (shown_.*layer.box).Visible) {
      focusedHidden = focusedHidden || (box == focused && !visible);
      box->setVisible(visible);
    }
    box->setSeen(form::shownToReader(form_, layer.name));
  }
  // A key must never land on a control the user did not choose: when the focused picture is
  // hidden, the focus goes to the picture now seen in the main area.
  if (focusedHidden) focusSeenPicture();
  const std::string_view caption = form_.Label3.Caption;
  if (all || caption != shown_.Label3.Caption) {
    label3_->setCaption(text(caption));
    label3_->setAccessibleName(QString::fromStdString(form::labelName("Label3", caption)));
  }
  if (!all) announcer_->announce(QString::fromStdString(form::announcement(shown_, form_)));
  for (size_t i = 0; i < kBars.size(); ++i) {
    const auto model = kBars.at(i).model;
    if (all || !(form_.*model == shown_.*model)) push(bars_.at(i), form_.*model);
  }
  shown_ = form_;
}

void Window::focusSeenPicture() {
  if (QWidget* seen = control(form::seenInMainArea(form_)); seen && seen->isVisible()) {
    seen->setFocus(Qt::OtherFocusReason);
  }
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

QString Window::announced() const {
  return announcer_->last();
}

QAction* Window::menuAction(std::string_view name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

}  // namespace ui
