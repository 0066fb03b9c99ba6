// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "assets.h"
#include "layout.h"
#include "resources.h"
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

  // The window's WM_CLASS class, like its Wayland app id below, is the desktop entry's name, so
  // that a launcher and the window it opens share one entry and one icon.
  QApplication::setApplicationName(QStringLiteral(SIMULATEUR_APP_ID));
  // The same as the window's caption, which the toolkit would otherwise follow with this name.
  QApplication::setApplicationDisplayName(
      QString::fromUtf8(form::kCaption.data(), qsizetype(form::kCaption.size())));
  // The desktop entry installed beside the program, named after its id (see CMakeLists.txt).
  QGuiApplication::setDesktopFileName(QStringLiteral(SIMULATEUR_APP_ID));

  const Loaded loaded = loadResources(assets::find);
  if (!loaded.error.isEmpty()) {
    fail(loaded.error);
    return 1;
  }
  QApplication::setWindowIcon(loaded.resources.icon);

  Window window(loaded.resources);
  window.show();
  return QApplication::exec();
}

}  // namespace ui
