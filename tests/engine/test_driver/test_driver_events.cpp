#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "BacktestFixture.h"
#include "common/DateTime.h"

// What the window hears from the driver: where the view goes, when a loop
// starts and ends, and what reaches its prompts while a script runs.
using namespace volmerix;
using namespace volmerix::testing;

namespace {

// Records the view and run events as letters: S scroll with a step, s scroll
// without, p repaint, R and r a loop starting and ending. A RunningChanged
// that disagrees with the session's Running flag records "!".
class ViewRecorder final : public ChartObserver {
public:
  explicit ViewRecorder(const ChartSession& session) : Session_(session) {}
  std::string Events;
  void RepaintWanted() override { Events += 'p'; }
  void ScrollToCurrentWanted(bool stepRight) override { Events += stepRight ? 'S' : 's'; }
  void RunningChanged(bool running) override {
    Events += running ? 'R' : 'r';
    if (Session_.Running != running) Events += '!';
  }

private:
  const ChartSession& Session_;
};

// Places an entry order (ID 1) far above the market on candle 4: "К
// следующей позиции" stops there.
constexpr const char* EntrySystem = R"(// Entry
var Runs: integer;
begin
  Runs := Runs + 1;
  if Num = 4 then SetOrder(1.9, 10000, 0, True, '', 1);
end.)";

// n hourly candles of a flat market from 02.01.2007, over as many days as they need.
std::string LongHistory(int n) {
  std::string text = "<TICKER>,<PER>,<DTYYMMDD>,<TIME>,<OPEN>,<HIGH>,<LOW>,<CLOSE>,<VOLUME>\r\n";
  for (int k = 0; k < n; ++k) {
    const DateParts d = DecodeDate(EncodeDate(2007, 1, 2) + k / 24);
    char line[120];
    std::snprintf(line, sizeof line, "GBPUSD,60,%04d%02d%02d,%02d0000,1.5,1.5005,1.4995,1.5,100\r\n", d.Year, d.Month,
                  d.Day, k % 24);
    text += line;
  }
  return text;
}

class DriverEvents : public BacktestFixture {
protected:
  DriverEvents() {
    TheChart().Observer = &Recorder;
    Driver().VisualDelay = true;
    Driver().Wait = [this](int ms) { Waits.push_back(ms); };
  }

  // Loads the five-candle history and forgets what the load said.
  void Prepare(const std::string& visualLoop, const std::string& script = EntrySystem) {
    Settings.VisualLoop = visualLoop;
    ASSERT_TRUE(Load(script, 5));
    Recorder.Events.clear();
    Waits.clear();
  }

  ViewRecorder Recorder{Session()};
  std::vector<int> Waits;
};

TEST_F(DriverEvents, EveryCommandMovesTheViewAsTheWindowDoes) {
  struct Case {
    const char* Name;
    const char* VisualLoop;
    std::function<void()> Command;
    const char* Expected;
  };
  const auto firstOnTurn2 = [this] {
    int turn = 0;
    Driver().DeliverEvents = [this, turn]() mutable {
      if (++turn == 2) Driver().acFirstExecute();
    };
    Driver().RunLoop(TestDriver::LoopKind::Loop);
  };
  const auto loop = [this] { Driver().RunLoop(TestDriver::LoopKind::Loop); };
  const auto nextPos = [this] { Driver().RunLoop(TestDriver::LoopKind::NextPos); };
  const Case cases[] = {
      {"acNext", "0", [this] { Driver().acNextExecute(); }, "S"},
      {"acNext visual", "10", [this] { Driver().acNextExecute(); }, "S"},
      // ClearAll repaints, then the view goes to the first candle.
      {"acFirst", "0", [this] { Driver().acFirstExecute(); }, "ps"},
      {"acFirst visual", "10", [this] { Driver().acFirstExecute(); }, "ps"},
      // Inside a loop without visualisation the view is left alone.
      {"acFirst inside a loop", "0", firstOnTurn2, "pRprp"},
      {"acFirst inside a visual loop", "10", firstOnTurn2, "pRSpsSSSSrp"},
      // LoopFromFirst clears first; then one step per candle 2..5 when visual.
      {"acLoop", "0", loop, "pRrp"},
      {"acLoop visual", "10", loop, "pRSSSSrp"},
      {"acLoop with an empty VisualLoop", "", loop, "pRrp"},
      // From candle 1: candle 4 places the entry order and stops the loop.
      {"acNextPos", "0", nextPos, "RSrp"},
      {"acNextPos visual", "10", nextPos, "RSSSSrp"},
      {"GoToCandle", "0",
       [this] {
         const TCandleRec c = TheChart().Candle(3);
         Driver().GoToCandle(c.Date, c.Time);
       },
       "pRsr"},
      // A trading system is reloaded; a new history and a new period also move the view.
      {"reload", "0", [this] { Driver().LoadHistory(false, false, HistoryText(5)); }, "ppp"},
      {"new history", "0", [this] { Driver().LoadHistory(true, false, HistoryText(5)); }, "ppsp"},
      {"period change", "0", [this] { Driver().LoadHistory(false, true, HistoryText(5)); }, "ppsp"},
  };
  for (const Case& c : cases) {
    Prepare(c.VisualLoop);
    Driver().DeliverEvents = nullptr;
    c.Command();
    EXPECT_EQ(Recorder.Events, c.Expected) << c.Name;
    EXPECT_FALSE(Session().Running) << c.Name;
  }
}

TEST_F(DriverEvents, AShortScriptOnlyMovesTheViewToTheLastCandle) {
  Prepare("10", "var Runs: integer;\r\nbegin Runs := Runs + 1;\r\nend.");
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  EXPECT_EQ(Recorder.Events, "s");
  EXPECT_EQ(TheChart().Num, 5);
  EXPECT_TRUE(Waits.empty());
}

TEST_F(DriverEvents, TheLoopReadsVisualLoopAtEveryCandle) {
  // The settings dialog changes the delay while the loop runs (its events are
  // delivered once per candle): the next candle already follows the change.
  struct Case {
    const char* Before;
    const char* After;  // set at the second turn
    std::vector<int> Waits;
    const char* Expected;
  } cases[] = {
      {"10", "0", {10, 10}, "pRSrp"},
      {"0", "25", {25, 25, 25}, "pRSSSrp"},  // the turn after the last candle waits too
      {"99999", "99999", {99999, 99999, 99999, 99999, 99999}, "pRSSSSrp"},
      {"10", "x", {10, 10}, "pRSSSSrp"},  // a text that is no number: no wait, but the view follows
  };
  for (const Case& c : cases) {
    Prepare(c.Before);
    int turn = 0;
    Driver().DeliverEvents = [&] {
      if (++turn == 2) Settings.VisualLoop = c.After;
    };
    Driver().RunLoop(TestDriver::LoopKind::Loop);
    EXPECT_EQ(Waits, c.Waits) << c.Before << " -> " << c.After;
    EXPECT_EQ(Recorder.Events, c.Expected) << c.Before << " -> " << c.After;
  }
}

TEST_F(DriverEvents, NoWaitWhileTheAboutBoxIsShownOrWithoutTheWindow) {
  Prepare("50");
  Driver().AboutBoxShown = true;
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  EXPECT_TRUE(Waits.empty());
  Driver().AboutBoxShown = false;
  Driver().VisualDelay = false;  // the CLI: neither waits nor follows
  Recorder.Events.clear();
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  EXPECT_TRUE(Waits.empty());
  EXPECT_EQ(Recorder.Events, "pRrp");
}

TEST_F(DriverEvents, WithoutAnObserverNothingIsAsked) {
  TheChart().Observer = nullptr;
  Prepare("10");
  Driver().RunLoop(TestDriver::LoopKind::Loop);
  Driver().acFirstExecute();
  EXPECT_EQ(TheChart().Num, 1);
  EXPECT_EQ(Recorder.Events, "");
  EXPECT_EQ(Waits.size(), 5u);
}

TEST_F(DriverEvents, TheLoadReportsItsProgress) {
  std::vector<std::pair<int, int>> calls;
  Driver().LoadProgress = [&](int position, int maximum) { calls.emplace_back(position, maximum); };
  Session().Script.setText(EntrySystem);
  TheProfile().LoopAfterHistoryLoaded = false;
  ASSERT_TRUE(Driver().LoadHistory(true, false, LongHistory(9000)));
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), std::make_pair(1, 9000));
  EXPECT_EQ(calls.back(), std::make_pair(1, 9000));  // the bar goes back at the end
  bool moved = false;
  for (size_t i = 1; i + 1 < calls.size(); ++i) {
    EXPECT_GT(calls[i].first, calls[i - 1].first);
    EXPECT_LE(calls[i].first, 9000);
    moved = moved || calls[i].first > 1;
  }
  EXPECT_TRUE(moved);
}

// Prompts that let a stuck script run for a few questions, then stop it.
class StoppingPrompts final : public SessionPrompts {
public:
  int Questions = 0, StopAt = 3;
  std::vector<std::string> RuntimeErrors, Messages;
  bool StopRequested() override { return ++Questions >= StopAt; }
  bool RuntimeErrorBox(const std::string& text) override {
    RuntimeErrors.push_back(text);
    return false;
  }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }
};

class ScriptPrompts : public BacktestFixture {
protected:
  ScriptPrompts() { Session().Prompts = &Stopper; }
  StoppingPrompts Stopper;
};

TEST_F(ScriptPrompts, StopRequestedEndsAScriptStuckInsideACandle) {
  // Each system is stuck from its second candle on.
  const struct {
    const char* Dialect;
    const char* Script;
  } cases[] = {
      {"PascalScript", "// Stuck\nbegin\n  if Num > 1 then\n    while True do ;\nend."},
      {"C++Script", "// Stuck\n{\n  if (Num > 1)\n    while (true) {}\n}"},
      {"JScript", "// Stuck\nif (Num > 1)\n  while (true) {}\n;"},
      {"BasicScript", "' Stuck\nIf Num > 1 Then\n  Do While True\n  Loop\nEnd If"},
  };
  for (const auto& c : cases) {
    Stopper = StoppingPrompts();
    ASSERT_TRUE(Load(c.Script, 10, false, c.Dialect)) << c.Dialect;
    Driver().RunLoop(TestDriver::LoopKind::NextPos);
    EXPECT_EQ(Stopper.Questions, 3) << c.Dialect;
    EXPECT_EQ(TheChart().Num, 2) << c.Dialect;
    EXPECT_FALSE(Session().Running) << c.Dialect;
    EXPECT_EQ(Stopper.RuntimeErrors,
              std::vector<std::string>{"Ошибка при выполнении скрипта ТС: Выполнение скрипта прервано\r\n"
                                       "Открыть редактор скрипта ТС?"})
        << c.Dialect;
  }
}

TEST_F(ScriptPrompts, ACopyAsksItsOwnPromptsAndTheOriginalKeepsAsking) {
  ASSERT_TRUE(Load("// Stuck\nbegin\n  if Num > 1 then\n    while True do ;\nend.", 10));
  ChartSession copy(Session());
  EXPECT_EQ(copy.Prompts, nullptr);  // an optimiser's worker asks no one
  StoppingPrompts copyPrompts;
  copy.Prompts = &copyPrompts;
  TestDriver copyDriver(copy);
  copyDriver.acNextExecute();
  EXPECT_EQ(copyPrompts.Questions, 3);
  EXPECT_EQ(copyPrompts.RuntimeErrors.size(), 1u);
  EXPECT_EQ(Stopper.Questions, 0);
  Driver().acNextExecute();
  EXPECT_EQ(Stopper.Questions, 3);
  EXPECT_EQ(copyPrompts.Questions, 3);
}

TEST_F(ScriptPrompts, ShowMessageReachesThePrompts) {
  const struct {
    const char* Dialect;
    const char* Script;
  } cases[] = {
      {"PascalScript", "// Talk\nbegin\n  if Num = 2 then ShowMessage('x');\nend."},
      {"C++Script", "// Talk\n{\n  if (Num == 2) ShowMessage(\"x\");\n}"},
      {"JScript", "// Talk\nif (Num == 2)\n  ShowMessage(\"x\");\n;"},
      {"BasicScript", "' Talk\nIf Num = 2 Then\n  MsgBox \"x\"\nEnd If"},
  };
  for (const auto& c : cases) {
    Stopper = StoppingPrompts();
    Stopper.StopAt = 1000000;
    ASSERT_TRUE(Load(c.Script, 10, false, c.Dialect)) << c.Dialect;
    EXPECT_TRUE(Stopper.Messages.empty()) << c.Dialect;
    Driver().acNextExecute();
    Driver().acNextExecute();
    EXPECT_EQ(Stopper.Messages, std::vector<std::string>{"x"}) << c.Dialect;
    EXPECT_TRUE(Stopper.RuntimeErrors.empty()) << c.Dialect;
  }
  // Without prompts the message goes nowhere and the run goes on.
  Session().Prompts = nullptr;
  Driver().acFirstExecute();
  Driver().acNextExecute();
  EXPECT_EQ(TheChart().Num, 2);
}

}  // namespace
