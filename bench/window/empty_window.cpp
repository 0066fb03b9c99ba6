// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline of the window benchmarks: a Qt Widgets window of Simulateur's client size (655 x
// 478 pixels) under a menu bar with the same entries, and nothing else in it. What Simulateur
// costs beyond it (start-up, memory) is what its own layout, pictures and model cost.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Fenêtre vide");
  window.menuBar()->addAction("?");
  window.menuBar()->addAction("");
  QMenu* alim = window.menuBar()->addMenu("Alimentation");
  alim->addAction("Unipolaire");
  alim->addAction("Bipolaire");
  auto* client = new QWidget;
  client->setFixedSize(655, 478);
  window.setCentralWidget(client);
  window.show();
  return QApplication::exec();
}
