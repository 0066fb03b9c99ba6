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
#include <QScreen>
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
#include "ui/chronogram_window.h"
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
  control(form::Midend::firstFocus())->setFocus();
  // F2, which the form leaves free, opens and closes the chronogram beside it.
  auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
  connect(f2, &QShortcut::activated, this, &Window::toggleChronogram);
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
        const auto picture = resources.pictures.find(c.name);
        widget = new PictureBoxWidget(
            picture != resources.pictures.end() ? picture->second : QImage(), frame, client_);
        widget->setGeometry(pixelRect(c));
        break;
      }
      case form::Button: {
        auto* button = new CaptionButton(text(c.Caption), client_);
        button->setFont(resources.font(c.font));
        button->setGeometry(pixelRect(c));
        connect(button, &QPushButton::clicked, this, [this, name = c.name] { click(name); });
        if (has(c.look, form::kCancel)) {
          auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
          connect(esc, &QShortcut::activated, this, [this, name = c.name] { click(name); });
        }
        widget = button;
        break;
      }
      case form::HScrollBar: {
        const int n = form::barNumber(c.name);
        auto* bar = new ScrollBar(barInput(n), client_);
        bar->setStyle(style_);
        bar->setGeometry(pixelRect(c));
        bars_.at(std::size_t(n) - 1) = bar;
        widget = bar;
        break;
      }
      case form::Label: {
        auto* label = new CaptionLabel(c, resources.font(c.font), client_);
        if (const int live = form::liveLabelNumber(c.name); live >= 0) {
          labels_.at(std::size_t(live)) = label;
        }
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

  // Focus follows the stored tab order; Qt skips the hidden boxes and those that take no focus.
  QWidget* previous = nullptr;
  for (const form::Control* c : form::kTabOrder) {
    QWidget* widget = control(c->name);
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
      connect(alimMenu_, &QMenu::aboutToShow, this, [this, name = m.name] { click(name); });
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
      connect(action, &QAction::triggered, this, [this, name = m.name] { click(name); });
      // A chosen entry leaves the menu bar, once the toolkit is done with the choice.
      connect(action, &QAction::triggered, chosenCheck_, qOverload<>(&QTimer::start));
    }
    action->setObjectName(text(m.name));
    actions_.emplace(m.name, action);
  }
}

void Window::takePictures(const Pictures& pictures) const {
  for (const auto& [name, picture] : pictures) {
    if (!picture.isNull()) pictureBox(name)->setPicture(picture);
  }
}

std::vector<CaptionAt> Window::captionsAtLoad() const {
  std::vector<CaptionAt> captions;
  for (const form::Control& c : form::kControls) {
    if (c.kind == form::Label) {
      const auto* label = static_cast<const CaptionLabel*>(control(c.name));
      captions.push_back({label->text(), c.font, label->captionWidth(), label->across()});
    } else if (c.kind == form::Button) {
      const auto* button = static_cast<const CaptionButton*>(control(c.name));
      captions.push_back({button->text(), c.font, button->captionWidth(), Qt::AlignHCenter});
    }
  }
  return captions;
}

void Window::takeCaptions(std::vector<LaidCaption> laid) {
  laid_ = std::move(laid);
  auto next = laid_.cbegin();
  for (const form::Control& c : form::kControls) {
    if (next == laid_.cend()) return;
    if (c.kind == form::Label) {
      static_cast<CaptionLabel*>(control(c.name))->takeLaid(&*next++);
    } else if (c.kind == form::Button) {
      static_cast<CaptionButton*>(control(c.name))->takeLaid(&*next++);
    }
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
  // The midend is told where the focus is; and the control the menu bar or an opened list takes
  // the focus from is kept, to give it back to.
  focusWatch_ =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget* from, QWidget* to) {
        if (closed_) return;
        // The focus leaving the picture that held it while the motor ran changes what is shown.
        if (midend_.focus(nameOf(to))) present(false);
        if (to != menuBar() && to != alimMenu_) return;
        const std::string name = nameOf(from);
        if (!name.empty()) menuFrom_ = name;
      });
  for (int n = 1; n <= 5; ++n) {
    auto* wake = new QTimer(this);
    wake->setTimerType(Qt::PreciseTimer);
    connect(wake, &QTimer::timeout, this, [this, n] {
      if (ended()) return;  // a wake-up already queued when the program ended runs nothing
      armedFor_.at(n) += wakes_.at(n)->interval();  // the toolkit has set its next timeout
      timePassed();
    });
    wakes_.at(n) = wake;
  }
}

void Window::click(std::string_view name) {
  // A click already queued when the program ended runs nothing.
  if (ended()) return;
  midend_.click(now(), name);
  answered();
}

BarInput Window::barInput(int n) {
  // Each input is the midend's; the window only shows the answer.
  return {
      [this, n](std::string_view key) {
        const bool taken =
            !ended() && midend_.key(now(), form::kBars.at(std::size_t(n) - 1).name, key);
        if (taken) answered();
        return taken;
      },
      [this, n](int delta) {
        if (ended()) return;
        midend_.wheel(now(), n, delta);
        answered();
      },
      [this, n](int x) {
        if (ended()) return form::BarPart::None;
        const form::BarPart part = midend_.press(now(), n, x);
        answered();
        return part;
      },
      [this] {
        if (ended()) return false;
        const bool again = midend_.repeat(now());
        answered();
        return again;
      },
      [this](int x) {
        if (ended()) return;
        midend_.drag(now(), x);
        answered();
      },
      [this] { midend_.release(); },
      [this, n](int value) {
        if (ended()) return;
        midend_.setBar(now(), n, value);
        answered();
      },
  };
}

long long Window::now() const {
  return time_() / 1'000'000;
}

void Window::answered() {
  if (midend_.ended()) {
    end();
    return;
  }
  present(false);
  if (chronogram_ != nullptr && midend_.chronogramChanged()) chronogram_->shown();
  arm();
}

void Window::arm() {
  for (int n = 1; n <= 5; ++n) {
    QTimer* wake = wakes_.at(n);
    const long long due = midend_.nextDue(n);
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
  if (ended()) return;
  midend_.advance(now());
  answered();
}

bool Window::waking() const {
  return std::any_of(wakes_.begin() + 1, wakes_.end(),
                     [](const QTimer* t) { return t->isActive(); });
}

void Window::giveFocusBack(bool chosen) {
  if (ended() || QApplication::activePopupWidget()) return;
  // A list closed by Esc leaves its title highlighted: the keyboard is still in the menu bar.
  if (!chosen && menuBar()->activeAction()) return;
  const std::string focused(midend_.focused());
  const std::string_view to = midend_.focusFor(focused.empty() ? menuFrom_ : focused);
  if (to != focused) control(to)->setFocus(Qt::OtherFocusReason);
}

QWidget* Window::storedAbove(std::string_view name) const {
  const form::Control* above = nullptr;
  for (const form::Control& c : form::kControls) {
    if (c.name == name) return above != nullptr ? control(above->name) : nullptr;
    above = &c;
  }
  return nullptr;
}

std::string Window::nameOf(const QWidget* widget) const {
  if (widget == nullptr) return {};
  std::string name = widget->objectName().toStdString();
  return control(name) == widget ? name : std::string();
}

void Window::present(bool all) {
  const form::Presentation& p = midend_.presentation();
  // The boxes shown first, then the focus moved, then the others hidden: a box hidden with the
  // focus would hand it on to the next in tab order first, and a reader would tell that one.
  const auto boxes = [&](bool drawn) {
    if (!all && !p.boxesChanged) return;
    for (std::size_t i = 0; i < sim::kLayers.size(); ++i) {
      const form::BoxView& shown = p.view.boxes.at(i);
      if ((shown.visible || shown.holdsFocus) != drawn) continue;
      PictureBoxWidget* box = pictureBox(sim::kLayers.at(i).name);
      box->setFocusPolicy(shown.tabStop ? Qt::StrongFocus : Qt::NoFocus);
      box->setHoldsFocus(shown.holdsFocus, storedAbove(sim::kLayers.at(i).name));
      box->setVisible(drawn);
      box->setSeen(shown.exposed);
    }
  };
  boxes(true);
  // A key must never land on a control the user did not choose, nor on one not seen.
  if (!p.focus.empty()) control(p.focus)->setFocus(Qt::OtherFocusReason);
  boxes(false);
  if (all || p.labelsChanged) {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      labels_.at(i)->setCaption(text(p.view.labels.at(i).caption));
      labels_.at(i)->setAccessibleName(QString::fromStdString(p.view.labels.at(i).name));
    }
  }
  announcer_->announce(QString::fromStdString(p.announcement));
  if (all || p.barsChanged) {
    for (std::size_t i = 0; i < bars_.size(); ++i) push(bars_.at(i), p.view.bars.at(i));
  }
}

void Window::stopForGood() {
  midend_.end();
  for (int n = 1; n <= 5; ++n) wakes_.at(n)->stop();
}

void Window::end() {
  stopForGood();
  close();
}

void Window::closeEvent(QCloseEvent* event) {
  // Closing runs no procedure and ends the program like "Quitter", even in mid-demonstration.
  stopForGood();
  if (chronogram_ != nullptr) chronogram_->hide();
  closed_ = true;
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

void Window::openChronogram(bool focus) {
  if (ended()) return;
  const bool first = chronogram_ == nullptr;
  if (first) {
    chronogram_ = new ChronogramWindow(
        midend_, [this] { nextStep(); }, [this] { closeChronogram(); }, this);
  }
  if (midend_.chronogram() == nullptr) {
    midend_.openChronogram();
    chronogram_->shown();
  }
  if (first) {
    // Beside the window, or under it when only that fits on the screen; never over the form.
    const QRect frame = frameGeometry();
    const QSize size = chronogram_->sizeHint();
    const QRect screen = this->screen() != nullptr ? this->screen()->availableGeometry() : QRect();
    const QPoint right(frame.right() + 1, frame.top()), under(frame.left(), frame.bottom() + 1);
    const bool rightFits = screen.contains(QRect(right, size));
    chronogram_->move(!rightFits && screen.contains(QRect(under, size)) ? under : right);
  }
  if (!focus) chronogram_->setAttribute(Qt::WA_ShowWithoutActivating);
  chronogram_->show();
  chronogram_->setAttribute(Qt::WA_ShowWithoutActivating, false);
  if (!focus) return;
  chronogram_->raise();
  chronogram_->activateWindow();
}

void Window::closeChronogram() {
  midend_.closeChronogram();
  if (chronogram_ == nullptr || !chronogram_->isVisible()) return;
  // The keyboard it had comes back to the form, where it was.
  const bool hadKeyboard = QApplication::activeWindow() == chronogram_;
  chronogram_->hide();
  if (hadKeyboard && !closed_) {
    raise();
    activateWindow();
  }
}

void Window::toggleChronogram() {
  if (chronogramWindow() != nullptr) {
    closeChronogram();
  } else {
    openChronogram();
  }
}

ChronogramWindow* Window::chronogramWindow() const {
  return midend_.chronogram() != nullptr ? chronogram_ : nullptr;
}

void Window::nextStep() {
  if (ended()) return;
  midend_.nextStep(now());
  answered();
}

}  // namespace ui
