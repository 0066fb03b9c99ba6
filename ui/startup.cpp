// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "assets.h"
#include "layout.h"
#include "resources.h"
#include "widgets.h"
#include "window.h"

namespace ui {
namespace {

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// "DISPLAY=:5, QT_QPA_PLATFORM=xcb": what the toolkit was asked to open.
std::string displaySettings() {
  std::string out;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    if (!isSet(variable)) continue;
    if (!out.empty()) out += ", ";
    out += std::string(variable) + "=" + std::getenv(variable);
  }
  return out;
}

// What the toolkit says while it opens the display, held back until it has succeeded.
struct Held {
  QtMsgType type;
  std::string category, text;
};
std::vector<Held> held;

// The toolkit ends with a fatal message (and an abort) when it cannot open the display: say so
// in one line and end with status 1 instead, without its plugin diagnostics.
void openingDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "simulateur : impossible d'ouvrir l'affichage (%s)\n",
                 displaySettings().c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  held.push_back({type, context.category ? context.category : "", message.toStdString()});
}

void fail(const QString& line) {
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

// Runs then() once, right after the window's first expose has been painted and flushed.
class AfterFirstFrame : public QObject {
 public:
  AfterFirstFrame(QWindow* window, std::function<void()> then)
      : window_(window), then_(std::move(then)) {
    later_.setSingleShot(true);
    connect(&later_, &QTimer::timeout, this, [this] { then_(); });
    window_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Expose && window_->isExposed()) {
      window_->removeEventFilter(this);
      // After the expose is painted and flushed.
      later_.start(0);
    }
    return false;
  }

 private:
  QWindow* window_;
  std::function<void()> then_;
  QTimer later_;
};

}  // namespace

int run(int argc, char** argv) {
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
    std::fputs("simulateur : aucun affichage disponible (ni DISPLAY ni WAYLAND_DISPLAY)\n", stderr);
    return 1;
  }

  qInstallMessageHandler(openingDisplay);
  // The program takes no command line: the toolkit sees the program's name alone, so that no
  // argument can change its platform, style or display behind the window's back.
  int toolkitArgc = argc > 0 ? 1 : 0;
  QApplication app(toolkitArgc, argv);
  qInstallMessageHandler(nullptr);
  for (const Held& h : held) {
    const QMessageLogContext context(nullptr, 0, nullptr, h.category.c_str());
    std::fprintf(stderr, "%s\n",
                 qFormatLogMessage(h.type, context, QString::fromStdString(h.text))
                     .toLocal8Bit()
                     .constData());
  }
  held.clear();
  // The window keeps its own look under any desktop theme: the toolkit's own style and colours.
  QApplication::setStyle(new FormStyle);
  QApplication::setPalette(QApplication::style()->standardPalette());

  // The window's WM_CLASS class, like its Wayland app id below, is the desktop entry's name, so
  // that a launcher and the window it opens share one entry and one icon.
  QApplication::setApplicationName(QStringLiteral(SIMULATEUR_APP_ID));
  // The program is French (locale 0x040C): screen readers pick their voice from this.
  QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
  // The same as the window's caption, which the toolkit would otherwise follow with this name.
  QApplication::setApplicationDisplayName(
      QString::fromUtf8(form::kCaption.data(), qsizetype(form::kCaption.size())));
  // The desktop entry installed beside the program, named after its id (see CMakeLists.txt).
  QGuiApplication::setDesktopFileName(QStringLiteral(SIMULATEUR_APP_ID));

  Loaded loaded = loadResources(assets::find);
  if (!loaded.error.isEmpty()) {
    fail(loaded.error);
    return 1;
  }
  QApplication::setWindowIcon(loaded.resources.icon);

  Window window(loaded.resources);
  window.show();
  // The pictures not seen at load are decoded once the first frame is out, long before the
  // 20 ms after "Lancer Démo" when a step can first need them. Their bytes were checked, so a
  // failure here is a fault of the decoder, and it still ends the program at once.
  AfterFirstFrame after(window.windowHandle(), [&window, &loaded] {
    const QString error = decodeRemaining(loaded.resources);
    if (!error.isEmpty()) {
      fail(error);
      QApplication::exit(1);
      return;
    }
    window.takePictures(loaded.resources);
  });
  return QApplication::exec();
}

}  // namespace ui
