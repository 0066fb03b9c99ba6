// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// A toolkit plugin that the Wayland test loads into the real program (QT_QPA_GENERIC_PLUGINS=
// simulateur-probe:<report file>): once the window is mapped on the compositor, it writes what
// the window is (platform, app id, size, menu bar, size limits) into the report and closes the
// window as its close box would, so that the program ends by itself. It changes nothing else.
#include <QApplication>
#include <QFile>
#include <QGenericPlugin>
#include <QMenuBar>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

class Probe : public QObject {
 public:
  explicit Probe(QString report) : report_(std::move(report)) {
    // Polls, as the window is created after the plugins are loaded.
    connect(&poll_, &QTimer::timeout, this, &Probe::look);
    poll_.start(50);
  }

 private:
  void look() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      QWindow* window = top->windowHandle();
      if (window == nullptr || !window->isExposed() || !top->isVisible()) continue;
      poll_.stop();
      const QMenuBar* menu = top->findChild<QMenuBar*>();
      QFile file(report_);
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream out(&file);
        out << "platform " << QGuiApplication::platformName() << "\n"
            << "app-id " << QGuiApplication::desktopFileName() << "\n"
            << "window " << window->width() << "x" << window->height() << "\n"
            << "menu-bar " << (menu ? menu->height() : 0) << "\n"
            << "minimum " << window->minimumWidth() << "x" << window->minimumHeight() << "\n"
            << "maximum " << window->maximumWidth() << "x" << window->maximumHeight() << "\n"
            << "title " << window->title() << "\n";
      }
      top->close();
      return;
    }
  }

  QString report_;
  QTimer poll_;
};

class ProbePlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "wayland_probe.json")

 public:
  QObject* create(const QString& key, const QString& argument) override {
    return key == QLatin1String("simulateur-probe") ? new Probe(argument) : nullptr;
  }
};

}  // namespace

#include "wayland_probe.moc"
