// The script editor on a 20000-line trading system made of the samples'
// script lines repeated, offscreen. The figures go into bench/README.md.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <Qsci/qsciscintilla.h>
#include <memory>

#include "script_editor/ScriptEdit.h"
#include "script_editor/ScriptLexer.h"
#include "script_host/ChartSession.h"
#include "script_host/Compilation.h"
#include "script_host/ScriptInterface.h"
#include "settings/TradingSystemFile.h"

using namespace volmerix;

namespace {

// The script lines of every Pascal sample, repeated to at least `count` lines.
std::vector<std::string> LongScript(std::size_t count) {
  std::vector<std::string> samples;
  for (const char* name : {"MACross", "Channel", "Painter"}) {
    QFile file(QString(VOLMERIX_SOURCE_DIR) + "/samples/" + name + ".pas");
    if (!file.open(QIODevice::ReadOnly)) continue;
    std::vector<std::string> lines;
    for (const QByteArray& line : file.readAll().split('\n')) lines.push_back(line.trimmed().toStdString());
    const TSFileParts parts = SplitTSFile(lines);
    samples.insert(samples.end(), parts.Script.begin(), parts.Script.end());
  }
  std::vector<std::string> script;
  while (script.size() < count) script.insert(script.end(), samples.begin(), samples.end());
  return script;
}

struct Bench {
  script::GlobalUnit Unit;
  ProgramSettings Settings;
  std::unique_ptr<ChartSession> Session;
  std::vector<std::string> Lines = LongScript(20000);

  Bench() {
    RegisterScriptInterface(Unit);
    Unit.freeze();
    Session = std::make_unique<ChartSession>(Unit, Settings);
    Session->Script.lines() = Lines;
  }
  ScriptEditHost Host() {
    ScriptEditHost host;
    host.Session = Session.get();
    return host;
  }
};

Bench& Shared() {
  static Bench bench;
  return bench;
}

// Styles up to `end` from where the styling stopped, as a repaint does (a
// colourise from 0 would restyle everything for a container lexer).
void Colourise(QsciScintilla* memo, long end = -1) {
  memo->SendScintilla(QsciScintilla::SCI_COLOURISE, memo->SendScintilla(QsciScintilla::SCI_GETENDSTYLED), end);
}

// Opening: the editor takes the chart's lines and styles the first screen.
void BM_OpenLongScript(benchmark::State& state) {
  Bench& b = Shared();
  for (auto _ : state) {
    TScriptEdit editor(b.Host());
    editor.LoadFromChart();
    Colourise(editor.Memo(), editor.Memo()->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, 60L));
    benchmark::DoNotOptimize(editor.Memo()->lines());
  }
  state.counters["lines"] = static_cast<double>(b.Lines.size());
}

// The whole text styled at once (a jump to its end).
void BM_StyleWholeScript(benchmark::State& state) {
  Bench& b = Shared();
  TScriptEdit editor(b.Host());
  editor.LoadFromChart();
  QsciScintilla* memo = editor.Memo();
  for (auto _ : state) {
    memo->SendScintilla(QsciScintilla::SCI_SETLINESTATE, 0L, 0L);
    memo->SendScintilla(QsciScintilla::SCI_COLOURISE, 0L, -1L);
  }
}

// One character typed in the middle and the restyling it causes.
void BM_TypeOneCharacter(benchmark::State& state) {
  Bench& b = Shared();
  TScriptEdit editor(b.Host());
  editor.LoadFromChart();
  QsciScintilla* memo = editor.Memo();
  Colourise(memo);
  const long line = 10000;
  bool insert = true;
  const long long before = editor.Lexer()->LinesStyled();
  for (auto _ : state) {
    const long pos = memo->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line) + 2;
    if (insert)
      memo->SendScintilla(QsciScintilla::SCI_INSERTTEXT, pos, "x");
    else
      memo->SendScintilla(QsciScintilla::SCI_DELETERANGE, pos, 1L);
    insert = !insert;
    Colourise(memo, memo->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line + 60));
  }
  state.counters["linesStyled"] =
      benchmark::Counter(static_cast<double>(editor.Lexer()->LinesStyled() - before), benchmark::Counter::kAvgIterations);
}

// One character that opens (and next time closes) a block comment: the
// restyling runs on to the end of the text.
void BM_TypeCommentOpener(benchmark::State& state) {
  Bench& b = Shared();
  TScriptEdit editor(b.Host());
  editor.LoadFromChart();
  QsciScintilla* memo = editor.Memo();
  Colourise(memo);
  const long line = 10000;
  bool insert = true;
  const long long before = editor.Lexer()->LinesStyled();
  for (auto _ : state) {
    const long pos = memo->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
    if (insert)
      memo->SendScintilla(QsciScintilla::SCI_INSERTTEXT, pos, "{");
    else
      memo->SendScintilla(QsciScintilla::SCI_DELETERANGE, pos, 1L);
    insert = !insert;
    Colourise(memo, memo->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line + 60));
  }
  state.counters["linesStyled"] =
      benchmark::Counter(static_cast<double>(editor.Lexer()->LinesStyled() - before), benchmark::Counter::kAvgIterations);
}

// The tree and the completion list after a compile of Channel.pas.
void BM_RefreshTreeAfterCompile(benchmark::State& state) {
  Bench& b = Shared();
  ChartSession session(b.Unit, b.Settings);
  session.Script.lines() = {"var Upper, Lower: real; Len: integer;", "begin", "  Len := 20;", "end."};
  CompileScript(session);
  ScriptEditHost host;
  host.Session = &session;
  TScriptEdit editor(host);
  editor.LoadFromChart();
  for (auto _ : state) editor.RefreshCatalogue();
}

}  // namespace

BENCHMARK(BM_OpenLongScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleWholeScript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeCommentOpener)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshTreeAfterCompile)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
