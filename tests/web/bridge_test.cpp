// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's interface to the form, natively: one page's life from load to "Quitter", since the
// interface holds the one form of the page.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>

#include "web/bridge.h"
#include "web/json.h"

namespace {

std::string str(const char* s) {
  return s;
}

int field(int n, int offset) {
  const int* bar = simulateur_bar(n);
  return bar == nullptr ? -1 : bar[offset];
}
constexpr int kMin = 0, kValue = 2, kSmallChange = 3, kThumbLeft = 6;

TEST(Bridge, OnePageLifeFromLoadToQuitter) {
  // The load view: no timer due, the choice page and the about panel seen.
  EXPECT_EQ(simulateur_next_due(), -1.0);
  EXPECT_EQ(str(simulateur_exposed()), "pagechoix,Picture9,Picture18");
  // The unipolar step pictures are visible but wholly under the choice page: none is drawn.
  EXPECT_EQ(str(simulateur_painted()), "Picture18,Picture9,pagechoix");
  // The same in one byte a layer: the photo, the about panel and the choice page seen and
  // taking the focus, the unipolar steps visible under them, the bipolar ones hidden.
  std::string states;
  for (const char* s = simulateur_layers(); *s != '\0'; ++s) states += char('0' + (*s & 15));
  EXPECT_EQ(states, "???1111110000000011");
  EXPECT_EQ(str(simulateur_label(0)), "?");
  EXPECT_EQ(str(simulateur_label_name(0)), "Alimentation : ?");
  EXPECT_EQ(str(simulateur_label(1)), "");
  EXPECT_EQ(str(simulateur_bar_words(1)), "0 ms");
  EXPECT_EQ(str(simulateur_bar_words(4)), "");
  EXPECT_EQ(simulateur_bar(4), nullptr);
  // Nothing focused goes to the main area; a covered picture gives the focus up there too.
  EXPECT_EQ(str(simulateur_focus_for("")), "pagechoix");
  EXPECT_EQ(str(simulateur_focus_for("Picture3")), "pagechoix");
  EXPECT_EQ(str(simulateur_focus_for("Command2")), "Command2");

  // Clicks on controls without a route run nothing; unknown names neither.
  EXPECT_EQ(simulateur_click(0, "Picture1"), 0);
  EXPECT_EQ(simulateur_click(0, "l3"), 0);
  EXPECT_EQ(simulateur_click(0, "HScroll1"), 0);
  EXPECT_EQ(simulateur_click(0, "nothing"), 0);
  EXPECT_EQ(simulateur_click(0, nullptr), 0);

  // A bar takes its keys, and keeps its value within its range.
  EXPECT_EQ(simulateur_key(0, "HScroll2", "End"), 1);
  EXPECT_EQ(field(2, kValue), 32767);
  EXPECT_EQ(simulateur_key(0, "HScroll2", "Tab"), 0);
  EXPECT_EQ(simulateur_key(0, "Command1", "End"), 0);
  EXPECT_EQ(simulateur_key(0, "HScroll2", "Home"), 1);
  EXPECT_EQ(field(2, kValue), 0);
  EXPECT_EQ(str(simulateur_bar_words(2)), "Entier");

  // Time before "Lancer Démo" runs nothing; a time that is not a number is the load.
  simulateur_advance(5000.7);
  EXPECT_EQ(simulateur_now(), 5000.0);
  simulateur_advance(std::nan(""));
  EXPECT_EQ(simulateur_now(), 5000.0);
  EXPECT_EQ(simulateur_next_due(), -1.0);

  EXPECT_EQ(simulateur_click(5000, "alim"), 1);
  EXPECT_EQ(simulateur_click(5000, "Unipolaire"), 1);
  EXPECT_EQ(simulateur_click(5000, "Command1"), 1);
  // "Lancer Démo" gives the bars their ranges and changes the pictures; it tells nothing.
  EXPECT_EQ(simulateur_changed(), SIMULATEUR_BARS | SIMULATEUR_LAYERS);
  EXPECT_EQ(field(1, kMin), 100);
  EXPECT_EQ(field(1, kSmallChange), 20);
  EXPECT_EQ(simulateur_next_due(), 5020.0);

  // The speed bar's End goes to 2000 ms; its thumb is then at the track's right end.
  EXPECT_EQ(simulateur_key(5000, "HScroll1", "End"), 1);
  EXPECT_EQ(field(1, kThumbLeft), 345 - 15 - field(1, 7));
  // The poller shows the supply and the step it uncovers, which at this period is told.
  simulateur_advance(5020);
  const int shown = SIMULATEUR_LAYERS | SIMULATEUR_LABELS | SIMULATEUR_TOLD;
  EXPECT_EQ(simulateur_changed(), shown);
  EXPECT_EQ(str(simulateur_label(0)), "Unipolaire");
  EXPECT_EQ(str(simulateur_label_name(0)), "Alimentation : Unipolaire");
  EXPECT_EQ(str(simulateur_announcement()), "Pas 2");
  EXPECT_EQ(str(simulateur_bar_words(1)), "2000 ms");
  // A poller tick that stores what the form already holds changes nothing to show.
  simulateur_advance(5040);
  EXPECT_EQ(simulateur_changed(), 0);
  simulateur_advance(5999);
  EXPECT_EQ(str(simulateur_announcement()), "");
  // The first step hides the focused Picture2 (the eighteenth layer), which keeps the focus while
  // the motor runs: it stays with the reader beside Picture1, now seen; no bar moves.
  EXPECT_EQ(simulateur_focus_on("Picture2"), 0);
  simulateur_advance(6000);
  EXPECT_EQ(simulateur_changed(), SIMULATEUR_LAYERS);
  EXPECT_EQ(str(simulateur_focus()), "");
  EXPECT_EQ(str(simulateur_exposed()), "Picture1,Picture2,Picture18");
  EXPECT_EQ(str(simulateur_painted()), "Picture18,Picture1");
  EXPECT_EQ(simulateur_layers()[17] & (SIMULATEUR_HOLDS_FOCUS | SIMULATEUR_VISIBLE),
            SIMULATEUR_HOLDS_FOCUS);

  // A time that goes back is ignored.
  simulateur_advance(10);
  EXPECT_EQ(simulateur_now(), 6000.0);

  // "Stop" hands the focus to the step held, whose reading tells it: nothing more is said.
  EXPECT_EQ(simulateur_click(6000, "Command4"), 1);
  EXPECT_EQ(simulateur_changed(), SIMULATEUR_LAYERS | SIMULATEUR_FOCUS);
  EXPECT_EQ(str(simulateur_focus()), "Picture1");
  EXPECT_EQ(str(simulateur_announcement()), "");
  EXPECT_EQ(simulateur_layers()[17] & SIMULATEUR_HOLDS_FOCUS, 0);

  // The input events are noted once asked for, one a line.
  EXPECT_EQ(str(simulateur_journal()), "");
  simulateur_wheel(6000, 1, 120);
  simulateur_focus_on("HScroll1");
  EXPECT_EQ(str(simulateur_journal()), "wheel HScroll1 120\n");

  // "Quitter" ends it all: nothing is due and nothing runs any more.
  EXPECT_EQ(simulateur_click(6000, "Command2"), 1);
  EXPECT_EQ(simulateur_ended(), 1);
  EXPECT_EQ(simulateur_next_due(), -1.0);
  EXPECT_EQ(simulateur_click(6000, "Command1"), 0);
  const int before = field(1, kValue);
  simulateur_key(6000, "HScroll1", "Home");
  EXPECT_EQ(field(1, kValue), before);
}

// Check that the chronogram opened through the interface gives each step's column, its counts
// and "Pas suivant", and says when it changed.
TEST(Bridge, TheChronogramGivesItsStepsAndPasSuivant) {
  const auto has = [](std::string_view part) {
    return str(simulateur_chronogram()).find(part) != std::string::npos;
  };
  EXPECT_TRUE(has(R"({"open":0,"title":"Chronogramme",)"));
  EXPECT_FALSE(has(R"("columns")"));
  simulateur_chronogram_open(1);
  EXPECT_TRUE(has(R"({"open":1,)"));
  EXPECT_TRUE(has(R"("columns":[],)"));
  EXPECT_TRUE(has(R"("next":{"enabled":0,"description":"Indisponible : lancez d'abord)"));
  simulateur_click(0, "alim");
  simulateur_click(0, "Unipolaire");
  simulateur_click(0, "Command1");
  simulateur_advance(999);
  EXPECT_EQ(simulateur_chronogram_changed(), 0);
  simulateur_advance(1000);
  EXPECT_EQ(simulateur_chronogram_changed(), 1);
  EXPECT_TRUE(has(R"("columns":[{"header":"1000 ms","cells":["3","1","0","0","0","+","0","0°"],)"
                  R"("levels":[0,1,0,0,0,1,0,0]}])"));
  EXPECT_TRUE(
      has(R"x("steps":"Pas effectués : 1","angle":"Angle parcouru : −45° (−0,125 tour)")x"));
  EXPECT_EQ(simulateur_next_step(1000), 0);
  simulateur_click(1050, "Command4");
  EXPECT_EQ(simulateur_chronogram_changed(), 1);
  EXPECT_TRUE(has(R"("next":{"enabled":1,)"));
  EXPECT_EQ(simulateur_next_step(1500), 1);
  EXPECT_TRUE(has(R"({"header":"1500 ms","cells":["5",)"));
  EXPECT_EQ(simulateur_next_due(), -1.0);
  simulateur_chronogram_open(0);
  EXPECT_TRUE(has(R"({"open":0,)"));
  EXPECT_EQ(simulateur_chronogram_changed(), 0);
}

// Check that after a step the chronogram's newest column and its counts are given alone, the
// same as in the whole chronogram, and that it tells how many columns it keeps and for which
// supply, so that a page showing the columns before can tell whether it has only that one to add.
TEST(Bridge, TheChronogramsNewestColumnIsGivenAlone) {
  const auto newest = [] { return str(simulateur_chronogram_newest()); };
  EXPECT_EQ(newest(), R"({"open":0})");
  simulateur_chronogram_open(1);
  simulateur_click(0, "alim");
  simulateur_click(0, "Unipolaire");
  simulateur_click(0, "Command1");
  simulateur_advance(500);
  EXPECT_TRUE(newest().starts_with(R"({"open":1,"supply":1,"size":0,"added":0,"steps":)"));
  for (const auto& [now, size, added, column] :
       std::initializer_list<std::tuple<double, int, int, std::string_view>>{
           {1000, 1, 1, R"({"header":"1000 ms","cells":["3","1","0","0","0","+","0","0°"],)"},
           {1100, 2, 2, R"({"header":"1100 ms","cells":["5",)"},
           {2500, 16, 16, R"({"header":"2500 ms","cells":[)"},
           {2600, 16, 17, R"({"header":"2600 ms","cells":[)"}}) {
    simulateur_advance(now);
    const std::string got = newest();
    EXPECT_TRUE(got.starts_with(R"({"open":1,"supply":1,"size":)" + std::to_string(size) +
                                R"(,"newest":)" + std::string(column)))
        << got;
    EXPECT_NE(got.find(R"("added":)" + std::to_string(added) + ','), std::string::npos) << got;
    // The newest column and the counts as the whole chronogram gives them.
    const std::string whole = str(simulateur_chronogram());
    const std::size_t at = got.find(R"("newest":)") + 9, counts = got.find(R"(,"added":)");
    const std::string last = got.substr(at, counts - at);
    EXPECT_NE(whole.find(last + "]"), std::string::npos) << whole;
    EXPECT_NE(whole.find(got.substr(counts + 1, got.size() - counts - 2)), std::string::npos);
  }
  simulateur_chronogram_open(0);
}

TEST(Bridge, AutoSizeIsTheFormsForLabelsOnly) {
  const int* box = simulateur_autosize("Label3", 90, 92, 25);
  ASSERT_NE(box, nullptr);
  // Label3 stands at 584,32 and is 25 pixels wide: 92 + 2 + 4 = 98 wide, centred on it.
  EXPECT_EQ(box[0], 584 + (25 - 98) / 2);
  EXPECT_EQ(box[2], 98);
  EXPECT_EQ(box[3], 25 + 2 + 2);
  // Never smaller than stored: 24 high.
  EXPECT_EQ(simulateur_autosize("Label3", 1, 1, 1)[3], 24);
  EXPECT_EQ(simulateur_autosize("Command1", 1, 1, 1), nullptr);
  EXPECT_EQ(simulateur_autosize("nothing", 1, 1, 1), nullptr);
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
