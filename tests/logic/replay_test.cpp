// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
// The replay driver simulateur-replay, run as a program on small scripts.
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/logic/form_fixture.h"

namespace simtest {
namespace {

struct Result {
  std::string out, err;
  int status = -1;
};

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the driver with script on its standard input and its outputs into files, unless redirect
// (a shell redirection: "< /", "> /dev/full") stands in for one of them. The files are named after
// this process too, so that two runs of the tests at once (a plain and a sanitizer build) never
// share one.
Result replay(const std::string& script, const std::string& redirect = "") {
  static int runs = 0;
  const std::string base = ::testing::TempDir() + "replay_test_" + std::to_string(::getpid()) +
                           "_" + std::to_string(++runs);
  std::ofstream(base + ".in", std::ios::binary) << script;
  const bool input = redirect.starts_with('<'), output = redirect.starts_with('>');
  const std::string command = std::string("'") + SIMULATEUR_REPLAY + "' " + redirect +
                              (input ? "" : " < '" + base + ".in'") +
                              (output ? "" : " > '" + base + ".out'") + " 2> '" + base + ".err'";
  const int raw = std::system(command.c_str());
  Result r{slurp(base + ".out"), slurp(base + ".err"), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
  for (const char* ext : {".in", ".out", ".err"}) std::remove((base + ext).c_str());
  return r;
}

// True when text names line n as "line <n>", with no further digit.
bool namesLine(const std::string& text, int n) {
  const std::string name = "line " + std::to_string(n);
  for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const size_t after = at + name.size();
    if (after == text.size() || !std::isdigit(static_cast<unsigned char>(text[after]))) return true;
  }
  return false;
}

// ---- What the driver prints ----

struct OutputCase {
  const char* what;
  const char* script;
  const char* out;
};

class Output : public ::testing::TestWithParam<OutputCase> {};

// Check the exact output of a script and that it ends with status 0 and nothing on stderr.
TEST_P(Output, PrintsExactly) {
  const Result r = replay(GetParam().script);
  EXPECT_EQ(r.out, GetParam().out);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, Output,
    ::testing::ValuesIn(std::vector<OutputCase>{
        {"state at load", "state\n",
         "pas=0 typealim=0 etat=0 Label3=? HScroll1=0 HScroll2=0 HScroll3=0 Timer1=on/0 "
         "Timer2=on/0 Timer3=on/0 Timer4=on/0 Timer5=on/0 "
         "visible=Picture18,Picture9,pagechoix,Picture8,Picture7,Picture6,Picture5,Picture4,"
         "Picture3,Picture2,Picture1\n"},
        {"state after the first poller tick",
         "alim_Click\nUnipolaire_Click\nCommand1_Click\nadvance 20\nstate\n",
         "pas=1 typealim=1 etat=1 Label3=Unipolaire HScroll1=100 HScroll2=0 HScroll3=0 "
         "Timer1=on/1000 Timer2=off/0 Timer3=on/20 Timer4=off/0 Timer5=on/0 "
         "visible=Picture18,Picture2,Picture1\n"},
        {"state after the first bipolar step",
         "alim_Click\nbipolaire_Click\nset HScroll1 300\nset HScroll2 10\nCommand1_Click\n"
         "advance 1000\nstate\n",
         "pas=2 typealim=2 etat=1 Label3=Bipolaire HScroll1=300 HScroll2=10 HScroll3=0 "
         "Timer1=off/0 Timer2=on/300 Timer3=on/20 Timer4=on/300 Timer5=off/0 "
         "visible=Picture18,Picture17,Picture10,Picture2\n"},
        {"state after about before any launch", "m2_Click\nstate\n",
         "pas=0 typealim=0 etat=2 Label3=? HScroll1=0 HScroll2=0 HScroll3=0 Timer1=off/0 "
         "Timer2=off/0 Timer3=on/0 Timer4=off/0 Timer5=off/0 "
         "visible=Picture18,Picture9,pagechoix,Picture8,Picture7,Picture6,Picture5,Picture4,"
         "Picture3,Picture2,Picture1\n"},
        {"seen defaults to 300 300", "seen\nseen 300 300\n", "pagechoix\npagechoix\n"},
        {"seen about panel photo and nothing",
         "seen 3000 3000\nseen 600 6800\nseen 3000 7000\nseen -1 300\n"
         "seen 99999999999999999999 5\n",
         "Picture9\nPicture18\nnone\nnone\nnone\n"},
        {"blank lines and comments ignored", "# a comment\n\n   \n#seen\nseen\n", "pagechoix\n"},
        {"end stops reading", "alim_Click\nCommand2_Click\nseen\nnot a command\n", "end\n"},
        {"end at once while running",
         "alim_Click\nUnipolaire_Click\nCommand1_Click\nadvance 1500\nCommand2_Click\nstate\n",
         "end\n"},
        {"set pulls huge and negative values into the load range",
         "set HScroll1 99999999999999999999999\nset HScroll2 -99999999999999999999\n"
         "set HScroll3 -5\nseen\nstate\n",
         "pagechoix\npas=0 typealim=0 etat=0 Label3=? HScroll1=32767 HScroll2=0 HScroll3=0 "
         "Timer1=on/0 Timer2=on/0 Timer3=on/0 Timer4=on/0 Timer5=on/0 "
         "visible=Picture18,Picture9,pagechoix,Picture8,Picture7,Picture6,Picture5,Picture4,"
         "Picture3,Picture2,Picture1\n"},
        {"set pulls values into the range of Lancer Demo",
         "Command1_Click\nset HScroll1 -7\nset HScroll2 123456789012\nset HScroll3 7\nstate\n"
         "set HScroll1 99999999999999999999\nstate\n",
         "pas=1 typealim=0 etat=1 Label3=? HScroll1=100 HScroll2=10 HScroll3=7 Timer1=on/0 "
         "Timer2=on/0 Timer3=on/20 Timer4=on/0 Timer5=on/0 "
         "visible=Picture18,pagechoix,Picture8,Picture7,Picture6,Picture5,Picture4,Picture3,"
         "Picture2,Picture1\n"
         "pas=1 typealim=0 etat=1 Label3=? HScroll1=2000 HScroll2=10 HScroll3=7 Timer1=on/0 "
         "Timer2=on/0 Timer3=on/20 Timer4=on/0 Timer5=on/0 "
         "visible=Picture18,pagechoix,Picture8,Picture7,Picture6,Picture5,Picture4,Picture3,"
         "Picture2,Picture1\n"},
    }),
    [](const auto& info) { return testName(info.param.what); });

// ---- Lines it refuses ----

class Refused : public ::testing::TestWithParam<const char*> {};

// Check that a line outside the language stops the driver with status 2 and one message naming
// its number and text, after the output of the earlier lines and with nothing for it.
TEST_P(Refused, StopsWithStatusTwoNamingTheLine) {
  const std::string bad = GetParam();
  const Result r = replay("seen\n# the next line is blank\n\n" + bad + "\nseen\nstate\n");
  EXPECT_EQ(r.out, "pagechoix\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(namesLine(r.err, 4)) << r.err;
  EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

INSTANTIATE_TEST_SUITE_P(Lines, Refused,
                         ::testing::Values("Command3_Click", "command1_click", "Command1_Click now",
                                           "stat", "state now", "advance", "advance x",
                                           "advance 1.5", "advance 5ms", "advance -1",
                                           "advance -0x1", "advance 1 2", "set HScroll4 1",
                                           "set HScroll0 1", "set HScroll1", "set HScroll1 abc",
                                           "set HScroll1 +-5", "set HScroll1 1 2", "set Timer1 5",
                                           "seen 1", "seen 1 2 3", "seen a b", "seen 1 +-2",
                                           "advance 9223372036854775807"),
                         [](const auto& info) { return testName(info.param); });

// Check that the line number counts every line of the script, comments included.
TEST(Refused, LineNumberCountsEveryLine) {
  std::string script;
  for (int i = 0; i < 11; ++i) script += "# comment\n";
  const Result r = replay(script + "seen\nadvance -5\n");
  EXPECT_EQ(r.out, "pagechoix\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(namesLine(r.err, 13)) << r.err;
}

// ---- Lines it cannot honour, and a broken input or output ----

struct MessageCase {
  const char* what;
  std::string script;
  std::string redirect;  // what stands in for the script or the output, when not empty
  int status;
  const char* message;  // the one line of standard error
};

class Message : public ::testing::TestWithParam<MessageCase> {};

// Check that the driver stops with the given status and exactly one message line, which holds
// no raw control byte and stays short whatever the line was.
TEST_P(Message, StopsWithOneShortLine) {
  const MessageCase& c = GetParam();
  const Result r = replay(c.script, c.redirect);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.err, std::string("simulateur-replay: ") + c.message + "\n");
  EXPECT_LT(r.err.size(), 200U);
  EXPECT_EQ(
      std::count_if(r.err.begin(), r.err.end(),
                    [](char ch) { return (ch >= 0 && ch < 0x20 && ch != '\n') || ch == 0x7f; }),
      0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Message,
    ::testing::ValuesIn(std::vector<MessageCase>{
        {"control bytes quoted as escapes", std::string("seen\x1b[2J\tx\\\x7f\r\n"), "", 2,
         "line 1: not understood: seen\\x1b[2J\\x09x\\\\\\x7f\\x0d"},
        {"a long refused line quoted shortened", std::string(300, 'z') + "\n", "", 2,
         "line 1: not understood: "
         "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz..."},
        {"a line past the longest refused", "seen\nseen " + std::string(5000, '1') + " 2\nstate\n",
         "", 2,
         "line 2: longer than 4096 bytes: seen "
         "1111111111111111111111111111111111111111111111111111111..."},
        {"a line without end past the longest refused", std::string(100000, '\0'), "", 2,
         "line 1: longer than 4096 bytes: "
         "\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00"
         "..."},
        {"a line of the longest length read", std::string(4096, '#') + "\nadvance -1\n", "", 2,
         "line 2: not understood: advance -1"},
        {"advance past the clock's limit", "advance 9223372034707292160\nadvance 1\n", "", 2,
         "line 2: the clock's limit is reached: at most 0 ms more: advance 1"},
        {"advance of more than any number past the clock's limit", "advance 99999999999999999999\n",
         "", 2,
         "line 1: the clock's limit is reached: at most 9223372034707292160 ms more: "
         "advance 99999999999999999999"},
        {"a script that is a folder", "", "< /", 1, "cannot read the script: Is a directory"},
        {"output that cannot be written", "state\n", "> /dev/full", 1,
         "cannot write the output: No space left on device"},
        {"output that cannot be written at the end", "alim_Click\nCommand2_Click\n", "> /dev/full",
         1, "cannot write the output: No space left on device"},
    }),
    [](const auto& info) { return testName(info.param.what); });

// ---- A billion milliseconds at once ----

struct RunSetup {
  const char* supply;  // the menu item's procedure
  int mode, direction, speed;
};

std::vector<RunSetup> setups() {
  std::vector<RunSetup> out;
  for (const char* supply : {"Unipolaire_Click", "bipolaire_Click"}) {
    for (int mode : {0, 10}) {
      for (int direction : {0, 10}) {
        for (int speed : {100, 137, 1999, 2000}) out.push_back({supply, mode, direction, speed});
      }
    }
  }
  return out;
}

class Billion : public ::testing::TestWithParam<RunSetup> {};

// Check that "advance 1000000000" leaves the same state, and the same ticks to come, as a time
// congruent to it modulo a whole period of the run, lcm(20, 8 x speed), passed in small steps.
TEST_P(Billion, MatchesACongruentTimeInSmallSteps) {
  const RunSetup& s = GetParam();
  std::ostringstream setup;
  setup << "alim_Click\n"
        << s.supply << "\nset HScroll1 " << s.speed << "\nset HScroll2 " << s.mode
        << "\nset HScroll3 " << s.direction << "\nCommand1_Click\n";
  // What follows shows the ticks to come: the state after each of many short stretches.
  std::string probe;
  for (int i = 0; i < 60; ++i) probe += "advance " + std::to_string(7 + i * 11) + "\nstate\nseen\n";

  constexpr long long kBillion = 1'000'000'000;
  const long long congruent = congruentTime(kBillion, s.speed);
  std::string small;
  for (long long t = 0, step = 1; t < congruent; t += step, step = step % 97 + 1) {
    small += "advance " + std::to_string(std::min(step, congruent - t)) + "\n";
  }

  const Result once = replay(setup.str() + "advance 1000000000\n" + probe);
  const Result steps = replay(setup.str() + small + probe);
  EXPECT_EQ(once.status, 0);
  EXPECT_EQ(steps.status, 0);
  EXPECT_EQ(once.out, steps.out);
}

INSTANTIATE_TEST_SUITE_P(Setups, Billion, ::testing::ValuesIn(setups()), [](const auto& info) {
  const RunSetup& s = info.param;
  return std::string(s.supply[0] == 'U' ? "unipolar" : "bipolar") + "_mode" +
         std::to_string(s.mode) + "_direction" + std::to_string(s.direction) + "_speed" +
         std::to_string(s.speed);
});

}  // namespace
}  // namespace simtest
