// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// simulateur-web-layout: prints the stored form as the page's module gives it, with every caption
// that a live label can take, so that the page is built and checked against the very same tables.
#include <iostream>
#include <string>

#include "form/layout.h"
#include "logic/clock.h"
#include "logic/procedures.h"
#include "web/bridge.h"

namespace {

// The live labels' captions in the form, each as a JSON string after a comma.
std::string captionsOf(const sim::Simulateur& form) {
  std::string out;
  for (const form::LiveLabel& label : form::kLiveLabels) {
    out += ",\"";
    out += (form.*label.model).Caption;
    out += '"';
  }
  return out;
}

// The same once the poller has shown the supply that `item` chooses.
std::string captionsAfter(const char* item) {
  sim::Simulateur form;
  sim::SimulatedClock clock(form);
  clock.run(sim::findProcedure(item)->run);
  clock.run(sim::findProcedure("Command1_Click")->run);
  clock.advance(clock.nextDue() - clock.now());
  return captionsOf(form);
}

}  // namespace

int main() {
  // The first comma opens the list.
  std::string captions = captionsOf(sim::Simulateur{}) + captionsAfter("Unipolaire_Click") +
                         captionsAfter("bipolaire_Click");
  captions.front() = '[';
  std::cout << R"({"layout":)" << simulateur_layout() << R"(,"captions":)" << captions
            << R"(],"painted":")" << simulateur_painted() << R"("})" << '\n';
  return 0;
}
