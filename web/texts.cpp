// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-web-layout: prints the stored form as the page's module gives it, with every caption
// that Label3 can take, so that the page is built and checked against the very same tables.
#include <iostream>
#include <string>

#include "logic/clock.h"
#include "logic/procedures.h"
#include "web/bridge.h"

namespace {

// Label3's caption once the poller has shown the supply that `item` chooses.
std::string captionAfter(const char* item) {
  sim::Simulateur form;
  sim::SimulatedClock clock(form);
  clock.run(sim::findProcedure(item)->run);
  clock.run(sim::findProcedure("Command1_Click")->run);
  clock.advance(clock.nextDue() - clock.now());
  return std::string(form.Label3.Caption);
}

}  // namespace

int main() {
  std::cout << R"({"layout":)" << simulateur_layout() << R"(,"label3":[")" << simulateur_label3()
            << R"(",")" << captionAfter("Unipolaire_Click") << R"(",")"
            << captionAfter("bipolaire_Click") << R"("],"painted":")" << simulateur_painted()
            << R"("})" << '\n';
  return 0;
}
