// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/startup.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QScopeGuard>
#include <QString>
#include <QTimer>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "assets/assets.h"
#include "form/layout.h"
#include "form/present.h"
#include "ui/arguments.h"
#include "ui/captions.h"
#include "ui/form_style.h"
#include "ui/resources.h"
#include "ui/window.h"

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

// A point that one thread waits for until another reaches it: the toolkit up, the first frame
// out, the window gone.
class Gate {
 public:
  // Lets wait return.
  void open() {
    {
      const std::scoped_lock lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

  // Returns once open has been called, or stop requested.
  void wait(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, stop, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable_any opened_;
  bool open_ = false;
};

// Loads the faces at every size that the stored captions use, each stored caption measured once
// in its own: the faces' fonts, their shaping tables and the glyphs of the captions are then
// ready for the captions to lay out, before the window built meanwhile says which they are.
void loadCaptionFaces(const Resources& registered) {
  for (const form::Control& c : form::kControls) {
    if (c.kind != form::Label && c.kind != form::Button) continue;
    const QFontMetrics metrics(registered.font(c.font));
    (void)metrics.horizontalAdvance(
        QString::fromUtf8(c.Caption.data(), qsizetype(c.Caption.size())));
  }
}

}  // namespace

int run(int argc, char** argv) {
  const Arguments arguments = readArguments(argc, argv);
  if (!arguments.print.empty()) {
    std::fputs(arguments.print.c_str(), stdout);
    return 0;
  }
  if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("QT_QPA_PLATFORM")) {
    std::fputs("simulateur : aucun affichage disponible (ni DISPLAY ni WAYLAND_DISPLAY)\n", stderr);
    return 1;
  }

  // Work that the window needs but that the window's thread need not do is done on a thread of
  // its own while the toolkit opens the display and the window is built: fontconfig reading its
  // configuration and font lists, and the decoding of the pictures seen at load; then, once the
  // toolkit is up, the registration of the embedded faces, which needs it and fontconfig, and the
  // laying out of the captions shown at load in them, their glyphs rendered, while the window is
  // shown. One thread does it all, so that it takes one core at most from the toolkit and the X
  // server. It decodes the sixteen pictures not seen at load once the first frame is out, leaving
  // this thread's core to the display that shows it.
  Gate toolkitUp, firstFrame, windowGone;
  std::promise<QString> facesDone;
  std::promise<std::vector<CaptionAt>> captionsWanted;
  std::promise<std::vector<LaidCaption>> captionsLaid;
  std::promise<Decoded> decodedAtLoad, decodedLater;
  std::future<QString> faces = facesDone.get_future();
  std::future<std::vector<CaptionAt>> captionsAtLoad = captionsWanted.get_future();
  std::future<std::vector<LaidCaption>> laidCaptions = captionsLaid.get_future();
  std::future<Decoded> firstPictures = decodedAtLoad.get_future();
  std::future<Decoded> laterPictures = decodedLater.get_future();
  std::jthread helper([&](const std::stop_token& stop) {
    FcInit();
    decodedAtLoad.set_value(decodePictures(assets::find, form::paintedAtLoad, stop));
    toolkitUp.wait(stop);
    if (stop.stop_requested()) return;
    Resources registered;
    const QString error = registerFaces(assets::find, registered);
    facesDone.set_value(error);
    if (error.isEmpty()) {
      loadCaptionFaces(registered);
      std::vector<LaidCaption> laid;
      for (const CaptionAt& c : captionsAtLoad.get()) {
        laid.push_back(layCaption(c.caption, registered.font(c.font), c.width));
        renderGlyphs(laid.back(), c.across);
      }
      captionsLaid.set_value(std::move(laid));
    }
    firstFrame.wait(stop);
    decodedLater.set_value(decodePictures(
        assets::find, [](std::string_view box) { return !form::paintedAtLoad(box); }, stop));
    // The faces that the captions were laid out in were loaded on this thread, and stay loaded
    // until the window has gone with its captions; they go with the registered faces before the
    // toolkit ends, on the thread that loaded them.
    windowGone.wait(stop);
    if (error.isEmpty()) QFontDatabase::removeAllApplicationFonts();
  });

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
  toolkitUp.open();
  // Whichever way the program ends, the other thread ends before the toolkit, once the window
  // has gone.
  const auto joined = qScopeGuard([&] {
    windowGone.open();
    helper.request_stop();
    helper.join();
  });
  // The window keeps its own look under any desktop theme: the form's style and its own light
  // colours, which no theme's colour scheme changes.
  // The application owns the style from here on and deletes it when it ends.
  // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
  QApplication::setStyle(new FormStyle);
  QApplication::setPalette(QApplication::style()->standardPalette());
  // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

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

  // The window is built while the other thread starts fontconfig and decodes the pictures seen
  // at load: nothing here uses fonts, nor fontconfig, which the other thread alone uses until it
  // has registered the faces.
  Resources resources;
  Window window(resources);
  captionsWanted.set_value(window.captionsAtLoad());
  Decoded atLoad = firstPictures.get();
  if (!atLoad.error.isEmpty()) {
    fail(atLoad.error);
    return 1;
  }
  window.takePictures(atLoad.pictures);
  resources.pictures = std::move(atLoad.pictures);
  if (const QString error = faces.get(); !error.isEmpty()) {
    fail(error);
    return 1;
  }
  window.show();
  // The captions laid out meanwhile are there before the first paint.
  window.takeCaptions(laidCaptions.get());

  // Once the first frame is out, long before the 20 ms after "Lancer Démo" when a step can
  // first need them, the window takes the other pictures, and the icon, which only a window
  // manager or a task bar shows, is read. Either failing ends the program at once.
  AfterFirstFrame after(window.windowHandle(),
                        [&window, &resources, &firstFrame, &laterPictures, &arguments] {
                          firstFrame.open();
                          Decoded later = laterPictures.get();
                          QString error = later.error;
                          if (error.isEmpty()) {
                            window.takePictures(later.pictures);
                            for (auto& [name, picture] : later.pictures) {
                              if (!picture.isNull())
                                resources.pictures.at(name) = std::move(picture);
                            }
                            error = readIcon(assets::find, resources.icon);
                          }
                          if (!error.isEmpty()) {
                            fail(error);
                            QApplication::exit(1);
                            return;
                          }
                          QApplication::setWindowIcon(resources.icon);
                          // Asked for on the command line, the chronogram opens beside the first
                          // frame, not in it.
                          if (arguments.chronogram) window.openChronogram(false);
                        });
  return QApplication::exec();
}

}  // namespace ui
