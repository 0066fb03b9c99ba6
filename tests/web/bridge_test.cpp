// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's interface to the form, natively: one page's life from load to "Quitter", since the
// interface holds the one form of the page.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bridge.h"
#include "json.h"

namespace {

std::string str(const char* s) {
  return s;
}

TEST(Bridge, OnePageLifeFromLoadToQuitter) {
  // The load view: no timer due, the choice page and the about panel seen.
  EXPECT_EQ(simulateur_next_due(), -1.0);
  EXPECT_EQ(str(simulateur_exposed()), "pagechoix,Picture9,Picture18");
  // The unipolar step pictures are visible but wholly under the choice page: none is drawn.
  EXPECT_EQ(str(simulateur_painted()), "Picture18,Picture9,pagechoix");
  // The same in one character a layer: the photo, the about panel and the choice page seen and
  // taking the focus, the unipolar steps visible under them, the bipolar ones hidden.
  EXPECT_EQ(str(simulateur_layers()), "???1111110000000011");
  EXPECT_EQ(str(simulateur_label3()), "?");
  EXPECT_EQ(str(simulateur_label3_name()), "Alimentation : ?");
  EXPECT_EQ(str(simulateur_bar_words(1)), "0 ms");
  EXPECT_EQ(str(simulateur_bar_words(4)), "");
  // Nothing focused goes to the main area; a covered picture gives the focus up there too.
  EXPECT_EQ(str(simulateur_focus_for("")), "pagechoix");
  EXPECT_EQ(str(simulateur_focus_for("Picture3")), "pagechoix");
  EXPECT_EQ(str(simulateur_focus_for("Command2")), "Command2");

  // Clicks on controls without a route run nothing; unknown names neither.
  EXPECT_EQ(simulateur_event("Picture1", ""), 0);
  EXPECT_EQ(simulateur_event("l3", ""), 0);
  EXPECT_EQ(simulateur_event("HScroll1", ""), 0);
  EXPECT_EQ(simulateur_event("nothing", ""), 0);

  // A bar keeps any move within its range; a move that is not a number changes nothing.
  simulateur_set_bar(2, 1e300);
  EXPECT_EQ(simulateur_bar(2, 2), 32767);
  simulateur_set_bar(2, std::nan(""));
  EXPECT_EQ(simulateur_bar(2, 2), 32767);
  simulateur_set_bar(2, -5);
  EXPECT_EQ(simulateur_bar(2, 2), 0);
  EXPECT_EQ(str(simulateur_bar_words(2)), "Entier");
  EXPECT_EQ(simulateur_bar(4, 2), 0);

  // Time before "Lancer Démo" runs nothing.
  simulateur_advance(5000.7, "");
  EXPECT_EQ(simulateur_now(), 5000.0);
  EXPECT_EQ(simulateur_next_due(), -1.0);

  EXPECT_EQ(simulateur_event("alim", ""), 1);
  EXPECT_EQ(simulateur_event("Unipolaire", ""), 1);
  EXPECT_EQ(simulateur_event("Command1", ""), 1);
  // "Lancer Démo" gives the bars their ranges and changes the pictures; it tells nothing.
  EXPECT_EQ(simulateur_changed(), SIMULATEUR_BARS | SIMULATEUR_LAYERS);
  EXPECT_EQ(simulateur_bar(1, 0), 100);
  EXPECT_EQ(simulateur_bar(1, 3), 20);
  EXPECT_EQ(simulateur_next_due(), 5020.0);

  // Within 20 ms the poller writes the supply; the first step comes 1 s after the click, and at
  // a period of 2 s it is told.
  simulateur_set_bar(1, 2000);
  // The poller shows the supply and the step it uncovers, which at this period is told.
  const int shown = SIMULATEUR_LAYERS | SIMULATEUR_LABEL3 | SIMULATEUR_TOLD;
  EXPECT_EQ(simulateur_advance(5020, ""), shown);
  EXPECT_EQ(str(simulateur_label3()), "Unipolaire");
  EXPECT_EQ(str(simulateur_label3_name()), "Alimentation : Unipolaire");
  EXPECT_EQ(str(simulateur_announcement()), "Pas 2 unipolaire");
  EXPECT_EQ(str(simulateur_bar_words(1)), "2000 ms");
  EXPECT_EQ(simulateur_changed(), shown);
  // A poller tick that stores what the form already holds changes nothing to show.
  EXPECT_EQ(simulateur_advance(5040, ""), 0);
  EXPECT_EQ(simulateur_changed(), 0);
  simulateur_advance(5999, "");
  EXPECT_EQ(str(simulateur_announcement()), "");
  // The first step hides the focused Picture2: the focus moves to Picture1, now seen, which is
  // then read on its own and not told again; no bar moves.
  EXPECT_EQ(simulateur_advance(6000, "Picture2"), SIMULATEUR_LAYERS | SIMULATEUR_FOCUS);
  EXPECT_EQ(str(simulateur_focus()), "Picture1");
  EXPECT_EQ(str(simulateur_announcement()), "");
  EXPECT_EQ(str(simulateur_exposed()), "Picture1,Picture18");
  EXPECT_EQ(str(simulateur_painted()), "Picture18,Picture1");
  // Picture1 is the last layer: it is seen, and the unipolar steps above it are hidden.
  EXPECT_EQ(str(simulateur_layers()), "?00000000000000000?");

  // A time that goes back is ignored.
  simulateur_advance(10, "");
  EXPECT_EQ(simulateur_now(), 6000.0);

  // "Stop" tells the step held in full, and shows nothing new.
  EXPECT_EQ(simulateur_event("Command4", ""), 1);
  EXPECT_EQ(simulateur_changed(), SIMULATEUR_TOLD);
  EXPECT_EQ(str(simulateur_announcement()).rfind("Pas 1 unipolaire : ", 0), 0u);

  // "Quitter" ends it all: nothing is due and nothing runs any more.
  EXPECT_EQ(simulateur_event("Command2", ""), 1);
  EXPECT_EQ(simulateur_ended(), 1);
  EXPECT_EQ(simulateur_next_due(), -1.0);
  EXPECT_EQ(simulateur_event("Command1", ""), 0);
  simulateur_set_bar(1, 500);
  EXPECT_EQ(simulateur_bar(1, 2), 2000);
}

TEST(Bridge, JsonStringsReadBackWhole) {
  const struct {
    const char* name;
    std::string text;
    std::string json;
  } rows[] = {
      {"plain words", "Lancer Démo", "\"Lancer Démo\""},
      {"a quote", "le menu \"Alimentation\"", R"("le menu \"Alimentation\"")"},
      {"a backslash", R"(a\b)", R"("a\\b")"},
      {"a line break and a tab", "a\nb\tc", R"("a\u000ab\u0009c")"},
      {"empty", "", R"("")"},
  };
  for (const auto& row : rows) {
    std::string out;
    web::appendJsonString(out, row.text);
    EXPECT_EQ(out, row.json) << row.name;
  }
}

TEST(Bridge, LayoutNamesEveryControlAndMenuWithItsWords) {
  const std::string layout = simulateur_layout();
  for (const char* name : {"\"Picture18\"", "\"Timer2\"", "\"Label2\"", "\"m2\"", "\"bipolaire\""})
    EXPECT_NE(layout.find(name), std::string::npos) << name;
  EXPECT_NE(layout.find("\"caption\":\"Lancer Démo\""), std::string::npos);
  EXPECT_NE(layout.find("\"accessibleName\":\"Photo du moteur\""), std::string::npos);
  EXPECT_NE(layout.find("\"width\":655,\"height\":478,\"face\":\"#efefef\""), std::string::npos);
  // The colours as the page's style writes them: Label3's pink, the face where none is stored.
  EXPECT_NE(layout.find("\"backColour\":\"#ffc0c0\",\"foreColour\":\"#ff0000\""),
            std::string::npos);
  EXPECT_NE(
      layout.find("\"caption\":\"Stop\",\"fontSize\":16,\"fontWeight\":700,\"fontItalic\":0,"),
      std::string::npos);
}

}  // namespace
