// The workloads of the script engine in all four dialects and in Lua 5.4
// written as a Lua programmer writes it (local variables), timed around
// execute() (lua_pcall of the precompiled chunk) only, median of five runs.
// Prints one table of times and ratios to Lua; a dialect whose text does not
// compile or whose logged line differs from the expected one prints "n/a"
// (the reason goes to stderr). Lua and the dialects run in turns; a ratio is
// the median of the ratios of the five turns.
//
//   bench_script [workload-substring [dialect-substring]]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "script/Script.h"

using namespace volmerix::script;
using Clock = std::chrono::steady_clock;

namespace {

// One benchmark program, written once per dialect and once for Lua. RunEngine() and RunLua() take
// the same record, so both sides do the same number of executions and are checked against the same
// line.
struct Workload {
  const char* name;
  // A value above 1 also tells both runners to set up the trading variables and to feed them
  // before each execution, so a plain workload has to stay at 1.
  int executions;  // execute() calls per run
  // The index is the dialect number used throughout, so the order must match Dialects and the
  // columns of the printed table.
  const char* texts[4];  // PascalScript, C++Script, JScript, BasicScript
  const char* lua;
  // Compared as exact text with the last line logged. For W1 the terms (i mod 7) * 1.5 add up to
  // 44999995.5 and the terms i mod 3 to 10000000, which leaves 34999995.5. With nullptr nothing is
  // compared.
  const char* expected = nullptr;  // the one line the program logs (Lua: prints), if it logs one
};

// These strings are passed to setDialect() and are also what the dialect filter and the error
// messages use.
constexpr const char* Dialects[4] = {"PascalScript", "C++Script", "JScript", "BasicScript"};

// ---------------------------------------------------------------- the programs

// W1-W4: the programs traders write, each logging one line that is checked.
const Workload W1{
    "W1 arithmetic loop 10M",
    1,
    {"var\n  i: integer;\n  s: real;\nbegin\n  s := 0;\n  for i := 1 to 10000000 do\n"
     "    s := s + (i mod 7) * 1.5 - (i mod 3);\n"
     "  AddToLog('W1 s=' + IntToStr(Trunc(s)) + '.' + IntToStr(Trunc(s * 10) mod 10));\nend.",
     "int i;\ndouble s;\n{\n  s = 0;\n  for (i = 1; i <= 10000000; i++)\n    s = s + (i % 7) * 1.5 - (i % 3);\n"
     "  AddToLog(\"W1 s=\" + IntToStr(Trunc(s)) + \".\" + IntToStr(Trunc(s * 10) % 10));\n}",
     "var s = 0;\nfor (var i = 1; i <= 10000000; i++)\n  s = s + (i % 7) * 1.5 - (i % 3);\n"
     "AddToLog(\"W1 s=\" + IntToStr(Trunc(s)) + \".\" + IntToStr(Trunc(s * 10) % 10));",
     "Dim i As Integer\nDim s As Double\ns = 0\nFor i = 1 To 10000000\n  s = s + (i Mod 7) * 1.5 - (i Mod 3)\nNext\n"
     "AddToLog(\"W1 s=\" & IntToStr(Trunc(s)) & \".\" & IntToStr(Trunc(s * 10) Mod 10))"},
    "local s = 0.0\nfor i = 1, 10000000 do\n  s = s + (i % 7) * 1.5 - (i % 3)\nend\n"
    "print(string.format(\"W1 s=%.1f\", s))",
    "W1 s=34999995.5"};

// Plain double recursion, so the time is mostly calls: Fib(27) makes 635621 of them, counting the
// first. Fib(0) = 0 and Fib(1) = 1 lead to 196418.
const Workload W2{
    "W2 calls fib(27)",
    1,
    {"function Fib(n: integer): integer;\nbegin\n  if n < 2 then\n    Result := n\n  else\n"
     "    Result := Fib(n - 1) + Fib(n - 2);\nend;\n\nbegin\n  AddToLog('W2 fib=' + IntToStr(Fib(27)));\nend.",
     "int Fib(int n) {\n  if (n < 2) return n;\n  return Fib(n - 1) + Fib(n - 2);\n}\n\n"
     "{\n  AddToLog(\"W2 fib=\" + IntToStr(Fib(27)));\n}",
     "function Fib(n) {\n  if (n < 2) return n;\n  return Fib(n - 1) + Fib(n - 2);\n}\n\n"
     "AddToLog(\"W2 fib=\" + IntToStr(Fib(27)));",
     "Function Fib(n As Integer) As Integer\n  If n < 2 Then\n    Fib = n\n  Else\n"
     "    Fib = Fib(n - 1) + Fib(n - 2)\n  End If\nEnd Function\n\nAddToLog(\"W2 fib=\" & IntToStr(Fib(27)))"},
    "local function fib(n)\n  if n < 2 then return n end\n  return fib(n - 1) + fib(n - 2)\nend\n"
    "print(string.format(\"W2 fib=%d\", fib(27)))",
    "W2 fib=196418"};

// Each block of 1000 numbers has 10 * 1 + 90 * 2 + 900 * 3 = 2890 digits, so 200 blocks give
// 578000. The remaining 101477 of the expected total comes from the 200 samples of Length(s). The
// reset comes before the sample, so a sampled length is at most 1000; changing that order would
// change the total.
const Workload W3{
    "W3 strings 200000",
    1,
    {"var\n  i, total: integer;\n  s, t: string;\nbegin\n  s := '';\n  total := 0;\n  for i := 1 to 200000 do\n  begin\n"
     "    t := IntToStr(i mod 1000);\n    total := total + Length(t);\n    s := s + t;\n"
     "    if Length(s) > 1000 then\n      s := '';\n    if i mod 1000 = 0 then\n      total := total + Length(s);\n"
     "  end;\n  AddToLog('W3 total=' + IntToStr(total));\nend.",
     "int i, total;\nstring s, t;\n{\n  s = \"\";\n  total = 0;\n  for (i = 1; i <= 200000; i++) {\n"
     "    t = IntToStr(i % 1000);\n    total = total + Length(t);\n    s = s + t;\n"
     "    if (Length(s) > 1000)\n      s = \"\";\n    if (i % 1000 == 0)\n      total = total + Length(s);\n  }\n"
     "  AddToLog(\"W3 total=\" + IntToStr(total));\n}",
     "var s = \"\";\nvar total = 0;\nfor (var i = 1; i <= 200000; i++) {\n  var t = IntToStr(i % 1000);\n"
     "  total = total + Length(t);\n  s = s + t;\n  if (Length(s) > 1000)\n    s = \"\";\n  if (i % 1000 == 0)\n"
     "    total = total + Length(s);\n}\nAddToLog(\"W3 total=\" + IntToStr(total));",
     "Dim i, total As Integer\nDim s, t As String\ns = \"\"\ntotal = 0\nFor i = 1 To 200000\n  t = IntToStr(i Mod 1000)\n"
     "  total = total + Len(t)\n  s = s & t\n  If Len(s) > 1000 Then s = \"\"\n"
     "  If i Mod 1000 = 0 Then total = total + Len(s)\nNext\nAddToLog(\"W3 total=\" & IntToStr(total))"},
    "local s = \"\"\nlocal total = 0\nfor i = 1, 200000 do\n  local t = tostring(i % 1000)\n  total = total + #t\n"
    "  s = s .. t\n  if #s > 1000 then s = \"\" end\n  if i % 1000 == 0 then total = total + #s end\nend\n"
    "print(string.format(\"W3 total=%d\", total))",
    "W3 total=679477"};

// Step i reads the cell that step i - 7 wrote, since i + 13 and i - 7 are equal modulo 20 and
// modulo 5. The first seven reads therefore find the zeros of the initial fill, and the sum is
// half of 1 + 2 + ... + 1999993, which is 999993500010.5. PascalScript, BasicScript and Lua add 1
// to the indexes because their arrays start at 1 here; the cells visited correspond.
const Workload W4{
    "W4 real array 20x5",
    1,
    {"var\n  a: array[1..20, 1..5] of real;\n  i, r, c: integer;\n  sum: real;\nbegin\n  for r := 1 to 20 do\n"
     "    for c := 1 to 5 do\n      a[r, c] := 0;\n  sum := 0;\n  for i := 1 to 2000000 do\n  begin\n"
     "    a[(i mod 20) + 1, (i mod 5) + 1] := i * 0.5;\n    sum := sum + a[((i + 13) mod 20) + 1, ((i + 3) mod 5) + 1];\n"
     "  end;\n  AddToLog('W4 sum=' + IntToStr(Trunc(sum)) + '.' + IntToStr(Trunc(sum * 10) mod 10));\nend.",
     "double a[20][5];\nint i, r, c;\ndouble sum;\n{\n  for (r = 0; r < 20; r++)\n    for (c = 0; c < 5; c++)\n"
     "      a[r, c] = 0;\n  sum = 0;\n  for (i = 1; i <= 2000000; i++) {\n    a[i % 20, i % 5] = i * 0.5;\n"
     "    sum = sum + a[(i + 13) % 20, (i + 3) % 5];\n  }\n"
     "  AddToLog(\"W4 sum=\" + IntToStr(Trunc(sum)) + \".\" + IntToStr(Trunc(sum * 10) % 10));\n}",
     "var a = new Array(20, 5);\nfor (var r = 0; r < 20; r++)\n  for (var c = 0; c < 5; c++)\n    a[r, c] = 0;\n"
     "var sum = 0;\nfor (var i = 1; i <= 2000000; i++) {\n  a[i % 20, i % 5] = i * 0.5;\n"
     "  sum = sum + a[(i + 13) % 20, (i + 3) % 5];\n}\n"
     "AddToLog(\"W4 sum=\" + IntToStr(Trunc(sum)) + \".\" + IntToStr(Trunc(sum * 10) % 10));",
     "Dim a(1 To 20, 1 To 5) As Double\nDim i, r, c As Integer\nDim sum As Double\nFor r = 1 To 20\n"
     "  For c = 1 To 5\n    a(r, c) = 0\n  Next\nNext\nsum = 0\nFor i = 1 To 2000000\n"
     "  a((i Mod 20) + 1, (i Mod 5) + 1) = i * 0.5\n  sum = sum + a(((i + 13) Mod 20) + 1, ((i + 3) Mod 5) + 1)\nNext\n"
     "AddToLog(\"W4 sum=\" & IntToStr(Trunc(sum)) & \".\" & IntToStr(Trunc(sum * 10) Mod 10))"},
    "local a = {}\nfor r = 1, 20 do\n  a[r] = {}\n  for c = 1, 5 do a[r][c] = 0.0 end\nend\nlocal sum = 0.0\n"
    "for i = 1, 2000000 do\n  a[i % 20 + 1][i % 5 + 1] = i * 0.5\n  sum = sum + a[(i + 13) % 20 + 1][(i + 3) % 5 + 1]\nend\n"
    "print(string.format(\"W4 sum=%.1f\", sum))",
    "W4 sum=999993500010.5"};

// The earlier workloads.

const Workload NumericLoop{
    "numeric loop 10M",
    1,
    {"var s: real; i: integer;\nbegin\n  s := 0;\n  for i := 1 to 10000000 do s := s + i * 0.5;\nend.",
     "double s; int i;\n{\n  s = 0;\n  for (i = 1; i <= 10000000; i++) s = s + i * 0.5;\n}",
     "var s = 0;\nfor (var i = 1; i <= 10000000; i++) s = s + i * 0.5;",
     "Dim s As Double\nDim i As Integer\ns = 0\nFor i = 1 To 10000000\n  s = s + i * 0.5\nNext"},
    "local s = 0\nfor i = 1, 10000000 do s = s + i * 0.5 end"};

// The same recursion as W2 in a more compact form, with the result kept in a variable instead of
// logged. There is no expected line, so a wrong result would not be noticed here.
const Workload Fib{
    "fib(27)",
    1,
    {"function Fib(n: integer): integer;\nbegin\n  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
     "end;\nvar r: integer;\nbegin\n  r := Fib(27);\nend.",
     "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\nint r;\n{ r = fib(27); }",
     "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\nvar r = fib(27);",
     "Function Fib(n As Integer) As Integer\n  If n < 2 Then Return n\n  Return Fib(n - 1) + Fib(n - 2)\n"
     "End Function\nDim r As Integer = Fib(27)"},
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\nlocal r = fib(27)"};

// The text starts with "B" (i = 1 gives code 66) and repeats every 26 characters. "ABC" begins at
// positions 26, 52 and so on, 3846 times in all. "ZAB" is found early, at 25, while "XYZ!" never
// occurs and forces a search through the whole text. In Lua find() returns nil for that, hence the
// "or 0", and its last argument turns pattern matching off.
const Workload Strings{
    "string 100000 + Pos/Copy",
    1,
    {"var s: string; i, n, p: integer;\nbegin\n  s := '';\n  for i := 1 to 100000 do s := s + Chr(65 + i mod 26);\n"
     "  n := 0;\n  for i := 1 to 100000 do if Copy(s, i, 3) = 'ABC' then n := n + 1;\n"
     "  p := Pos('ZAB', s) + Pos('XYZ!', s);\nend.",
     "string s; int i, n, p;\n{\n  s = \"\";\n  for (i = 1; i <= 100000; i++) s = s + Chr(65 + i % 26);\n  n = 0;\n"
     "  for (i = 1; i <= 100000; i++) if (Copy(s, i, 3) == \"ABC\") n++;\n"
     "  p = Pos(\"ZAB\", s) + Pos(\"XYZ!\", s);\n}",
     "var s = \"\";\nfor (var i = 1; i <= 100000; i++) s = s + Chr(65 + i % 26);\nvar n = 0;\n"
     "for (var i = 1; i <= 100000; i++) if (Copy(s, i, 3) == \"ABC\") n++;\n"
     "var p = Pos(\"ZAB\", s) + Pos(\"XYZ!\", s);",
     "Dim s As String\nDim i, n, p As Integer\ns = \"\"\nFor i = 1 To 100000\n  s = s + Chr(65 + i Mod 26)\nNext\n"
     "n = 0\nFor i = 1 To 100000\n  If Copy(s, i, 3) = \"ABC\" Then n = n + 1\nNext\n"
     "p = Pos(\"ZAB\", s) + Pos(\"XYZ!\", s)"},
    "local char, sub, find = string.char, string.sub, string.find\n"
    "local s = ''\nfor i = 1, 100000 do s = s .. char(65 + i % 26) end\nlocal n = 0\n"
    "for i = 1, 100000 do if sub(s, i, i + 2) == 'ABC' then n = n + 1 end end\n"
    "local p = (find(s, 'ZAB', 1, true) or 0) + (find(s, 'XYZ!', 1, true) or 0)"};

// Writes and then reads a million cells. The sum depends on the index base: 1001000000 with
// indexes from 1, 999000000 with indexes from 0, so one expected line could not serve all the
// texts as they stand. The Lua text keeps the current row in a local, which saves one table lookup
// per cell.
const Workload Matrix{
    "array 1000x1000 fill+sum",
    1,
    {"var a: array[1..1000, 1..1000] of real; i, j: integer; s: real;\nbegin\n"
     "  for i := 1 to 1000 do for j := 1 to 1000 do a[i, j] := i + j;\n  s := 0;\n"
     "  for i := 1 to 1000 do for j := 1 to 1000 do s := s + a[i, j];\nend.",
     "double a[1000][1000]; int i, j; double s;\n{\n"
     "  for (i = 0; i < 1000; i++) for (j = 0; j < 1000; j++) a[i, j] = i + j;\n  s = 0;\n"
     "  for (i = 0; i < 1000; i++) for (j = 0; j < 1000; j++) s = s + a[i, j];\n}",
     "var a = new Array(1000, 1000);\nfor (var i = 0; i < 1000; i++) for (var j = 0; j < 1000; j++) a[i, j] = i + j;\n"
     "var s = 0;\nfor (var i = 0; i < 1000; i++) for (var j = 0; j < 1000; j++) s = s + a[i, j];",
     "Dim a(1 To 1000, 1 To 1000) As Double\nDim i, j As Integer\nDim s As Double\n"
     "For i = 1 To 1000\n  For j = 1 To 1000\n    a(i, j) = i + j\n  Next\nNext\ns = 0\n"
     "For i = 1 To 1000\n  For j = 1 To 1000\n    s = s + a(i, j)\n  Next\nNext"},
    "local a = {}\nfor i = 1, 1000 do local row = {} a[i] = row for j = 1, 1000 do row[j] = i + j end end\n"
    "local s = 0\nfor i = 1, 1000 do local row = a[i] for j = 1, 1000 do s = s + row[j] end end"};

// The moving-average crossover of the language reference, one execution per candle.
const Workload Crossover{
    "crossover x100000",
    100000,
    {"const\n  Lot = 10000;\nvar\n  PrevFast, PrevSlow: real;\n  Fast, Slow: real;\nbegin\n"
     "  Fast := Move(10, _Close);\n  Slow := Move(30, _Close);\n  Layers[1, 1] := Fast;\n  Layers[1, 3] := clRed;\n"
     "  if (Num > MinCandle) and (Num > 30) then\n"
     "    if (PrevFast <= PrevSlow) and (Fast > Slow) and (OpenLot <= 0) then\n    begin\n"
     "      SetLot := Lot - OpenLot;\n"
     "      AddToLog('Покупка: MA10 ' + FormatFloat('0.0000', Fast) + ' выше MA30 ' + FormatFloat('0.0000', Slow));\n"
     "    end\n    else if (PrevFast >= PrevSlow) and (Fast < Slow) and (OpenLot >= 0) then\n    begin\n"
     "      SetLot := -Lot - OpenLot;\n"
     "      AddToLog('Продажа: MA10 ' + FormatFloat('0.0000', Fast) + ' ниже MA30 ' + FormatFloat('0.0000', Slow));\n"
     "    end;\n  PrevFast := Fast;\n  PrevSlow := Slow;\nend.",
     "const int Lot = 10000;\ndouble PrevFast, PrevSlow;\ndouble Fast, Slow;\n{\n  Fast = Move(10, _Close);\n"
     "  Slow = Move(30, _Close);\n  Layers[1, 1] = Fast;\n  Layers[1][3] = clRed;\n"
     "  if (Num > MinCandle && Num > 30) {\n    if (PrevFast <= PrevSlow && Fast > Slow && OpenLot <= 0) {\n"
     "      SetLot = Lot - OpenLot;\n"
     "      AddToLog(\"Покупка: MA10 \" + FormatFloat(\"0.0000\", Fast) + \" выше MA30 \" + FormatFloat(\"0.0000\", Slow));\n"
     "    } else if (PrevFast >= PrevSlow && Fast < Slow && OpenLot >= 0) {\n      SetLot = -Lot - OpenLot;\n"
     "      AddToLog(\"Продажа: MA10 \" + FormatFloat(\"0.0000\", Fast) + \" ниже MA30 \" + FormatFloat(\"0.0000\", Slow));\n"
     "    }\n  }\n  PrevFast = Fast;\n  PrevSlow = Slow;\n}",
     "const Lot = 10000;\nvar PrevFast, PrevSlow;\nvar Fast = Move(10, _Close);\nvar Slow = Move(30, _Close);\n"
     "Layers[1, 1] = Fast;\nLayers[1][3] = clRed;\nif (Num > MinCandle && Num > 30) {\n"
     "  if (PrevFast <= PrevSlow && Fast > Slow && OpenLot <= 0) {\n    SetLot = Lot - OpenLot;\n"
     "    AddToLog(\"Покупка: MA10 \" + FormatFloat(\"0.0000\", Fast) + \" выше MA30 \" + FormatFloat(\"0.0000\", Slow));\n"
     "  } else if (PrevFast >= PrevSlow && Fast < Slow && OpenLot >= 0) {\n    SetLot = -Lot - OpenLot;\n"
     "    AddToLog(\"Продажа: MA10 \" + FormatFloat(\"0.0000\", Fast) + \" ниже MA30 \" + FormatFloat(\"0.0000\", Slow));\n"
     "  }\n}\nPrevFast = Fast;\nPrevSlow = Slow;",
     "Const Lot = 10000\nDim PrevFast, PrevSlow As Double\nDim Fast As Double = Move(10, _Close)\n"
     "Dim Slow As Double = Move(30, _Close)\nLayers[1, 1] = Fast\nLayers(1, 3) = clRed\n"
     "If Num > MinCandle And Num > 30 Then\n  If PrevFast <= PrevSlow And Fast > Slow And OpenLot <= 0 Then\n"
     "    SetLot = Lot - OpenLot\n"
     "    AddToLog(\"Покупка: MA10 \" & FormatFloat(\"0.0000\", Fast) & \" выше MA30 \" & FormatFloat(\"0.0000\", Slow))\n"
     "  ElseIf PrevFast >= PrevSlow And Fast < Slow And OpenLot >= 0 Then\n    SetLot = -Lot - OpenLot\n"
     "    AddToLog \"Продажа: MA10 \" & FormatFloat(\"0.0000\", Fast) & _\n"
     "             \" ниже MA30 \" & FormatFloat(\"0.0000\", Slow)\n  End If\nEnd If\nPrevFast = Fast\nPrevSlow = Slow"},
    // The chunk runs once and returns the step the host calls per candle: the
    // system's own state and the host functions are upvalues, the host
    // variables globals the host sets.
    "local Move, AddToLog, format, Layers = Move, AddToLog, string.format, Layers\n"
    "local Lot = 10000\nlocal PrevFast, PrevSlow = 0.0, 0.0\nreturn function()\n"
    "local Fast = Move(10, _Close)\nlocal Slow = Move(30, _Close)\nLayers[1][1] = Fast\nLayers[1][3] = clRed\n"
    "if Num > MinCandle and Num > 30 then\n"
    "  if PrevFast <= PrevSlow and Fast > Slow and OpenLot <= 0 then\n    SetLot = Lot - OpenLot\n"
    "    AddToLog('Покупка: MA10 ' .. format('%.4f', Fast) .. ' выше MA30 ' .. format('%.4f', Slow))\n"
    "  elseif PrevFast >= PrevSlow and Fast < Slow and OpenLot >= 0 then\n    SetLot = -Lot - OpenLot\n"
    "    AddToLog('Продажа: MA10 ' .. format('%.4f', Fast) .. ' ниже MA30 ' .. format('%.4f', Slow))\n"
    "  end\nend\nPrevFast = Fast\nPrevSlow = Slow\nend"};

// ---------------------------------------------------------------- the host side

// A price curve for the stub Move(): a wave, and the "average" of a period
// lags it by half the period, so the fast and the slow average cross twice a wave.
double Price(double candle) { return 1.3 + 0.01 * std::sin(candle / 40.0); }

// What the stub functions need from the run: the current candle for MoveStub(), and the log count
// and last line written by AddToLogStub(). RunEngine() makes a new one for each run, so no line
// carries over.
struct Host {
  std::int64_t num = 0;
  std::int64_t logLines = 0;
  std::string lastLine;
};

// Shared by the engine's stub and the Lua one, so both sides see identical averages. On candle 100
// a period of 10 gives the price at 95 and a period of 30 the price at 85. The division is done in
// double, so an odd period keeps its half candle.
double MoveOf(std::int64_t num, std::int64_t period) {
  return Price(static_cast<double>(num) - static_cast<double>(period) / 2.0);
}

void MoveStub(CallContext& c) {
  // The context is the Host that RunEngine() passed to setHostContext(), so the cast has to name
  // that same type.
  const auto* h = static_cast<Host*>(c.host);
  // Only the period is used. The other declared parameters, Param and Candle, have no effect on
  // the result.
  c.result = MoveOf(h->num, c.args[0].toInt());
}

void AddToLogStub(CallContext& c) {
  auto* h = static_cast<Host*>(c.host);
  ++h->logLines;
  // Each call overwrites the line before it, so a program that logs several lines is judged by its
  // last one.
  h->lastLine = c.args[0].toText();
}

// False (with the reason on stderr) when the program logged another line than expected.
bool Logged(const Workload& w, const char* who, const std::string& line) {
  // A workload without an expected line passes whatever it logged, even if it logged nothing.
  if (!w.expected || line == w.expected) return true;
  std::fprintf(stderr, "%s %s: logged \"%s\", expected \"%s\"\n", w.name, who, line.c_str(), w.expected);
  return false;
}

// The position of a name is the index of its handle in RunEngine(), which uses bare numbers: 0 is
// Terminate, 5 Num, 8 OpenLot, 12 SetLot, 13 Layers and 15 CandleColor. Inserting or moving a name
// means changing those numbers too.
const char* const HostVariableNames[16] = {"Terminate", "Account", "LotParam", "Currency_", "Period", "Num",
                                           "MinCandle", "Cnt", "OpenLot", "OpenRate", "OpenDate", "OpenTime",
                                           "SetLot", "Layers", "LayersCount", "CandleColor"};

// An odd count makes Median() return a true middle value, here the third of five.
constexpr int Runs = 5;

// Sorts its own copy, so the caller's times stay in the order of the turns. The list must have at
// least one element.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One run of the engine: seconds spent inside execute().
double RunEngine(const GlobalUnit& unit, const Workload& w, int dialect, bool& ok) {
  // A new Script per run, so every run starts from fresh script variables and is compiled again,
  // outside the timed part.
  Script s(unit);
  Host host;
  s.setHostContext(&host);
  s.setDialect(Dialects[dialect]);
  s.setText(w.texts[dialect]);
  const bool crossover = w.executions > 1;
  if (crossover) {
    // The crossover texts use Num, OpenLot, SetLot and others without declaring them, so the host
    // supplies them, and does so before compile().
    s.setVariable("Terminate", false);
    s.setVariable("Account", 10000.0);
    s.setVariable("LotParam", "10000");
    s.setVariable("Currency_", "EUR/USD");
    s.setVariable("Period", "день");
    s.setVariable("Num", 0);
    s.setVariable("MinCandle", 1);
    s.setVariable("Cnt", w.executions);
    s.setVariable("OpenLot", 0);
    s.setVariable("OpenRate", 0);
    s.setVariable("OpenDate", 0);
    s.setVariable("OpenTime", 0);
    s.setVariable("SetLot", 0);
    // Two dimensions from 1 to 5, like the table RunLua() builds. The script writes cells 1,1 and
    // 1,3, and the loop below reads cell 1,1 back.
    s.setVariable("Layers", Variant::array({{1, 5}, {1, 5}}, ElemType::Real));
    s.setVariable("LayersCount", 5);
    s.setVariable("CandleColor", -1);
  }
  // On failure the caller gets ok = false and a time of 0. It prints "n/a" for the dialect, so
  // that 0 never reaches the table.
  ok = s.compile();
  if (!ok) {
    std::fprintf(stderr, "%s %s: %s %s\n", w.name, Dialects[dialect], s.errorPos().c_str(), s.errorMessage().c_str());
    return 0;
  }
  // Filled only for the crossover workload, and used only under the same condition. The names are
  // looked up once after compile(), and the loop then works with the handles.
  VarHandle h[16];
  if (crossover)
    for (int i = 0; i < 16; ++i) h[i] = s.findVariable(HostVariableNames[i]);
  Clock::duration spent{};
  // The position held between candles. The host keeps it, because the script only requests changes
  // through SetLot.
  std::int64_t openLot = 0;
  for (int n = 1; n <= w.executions; ++n) {
    if (crossover) {
      // The candle number is kept twice: MoveStub() reads it from the host, the script from Num.
      // Both must change together or the averages would belong to another candle than the one the
      // script tests.
      host.num = n;
      s.set(h[0], false);
      s.set(h[5], n);
      s.set(h[8], openLot);
      // Cleared before every candle, since the script assigns SetLot only when it trades. A value
      // left over would be added to the position again on each quiet candle.
      s.set(h[12], 0);
      s.set(h[15], -1);
    }
    // Started after the inputs are set and stopped before the results are read, so the host's own
    // work stays out of the sum.
    const auto start = Clock::now();
    try {
      s.execute();
    } catch (const ScriptError& e) {
      std::fprintf(stderr, "%s %s: run-time error %d:%d %s\n", w.name, Dialects[dialect], e.line(), e.column(),
                   e.what());
      // A run-time error ends the whole run, and the caller then drops this dialect for the
      // remaining turns.
      ok = false;
      return 0;
    }
    spent += Clock::now() - start;
    if (crossover) {
      // Read back what the candle step reads.
      const bool terminate = s.get(h[0]).toBool();
      // Reading the results back is host work after the clock has stopped. The values that are not
      // needed are cast to void to avoid warnings about unused variables.
      const Variant& layers = s.get(h[13]);
      const double layer = layers.at({1, 1}).toReal();
      const std::int64_t color = s.get(h[15]).toInt();
      // SetLot is a change, not a target. The first buy from 0 requests 10000; the next sell
      // requests -10000 - 10000 = -20000 and leaves the position at -10000.
      openLot += s.get(h[12]).toInt();
      (void)terminate;
      (void)layer;
      (void)color;
    }
  }
  if (crossover && std::getenv("VOLMERIX_BENCH_VERBOSE"))
    std::fprintf(stderr, "%s: %lld log lines, final lot %lld\n", Dialects[dialect],
                 static_cast<long long>(host.logLines), static_cast<long long>(openLot));
  // Overwrites the result of compile() with the check of the logged line, so ok is true only if
  // both succeeded.
  ok = Logged(w, Dialects[dialect], host.lastLine);
  return std::chrono::duration<double>(spent).count();
}

// Takes the candle from the global Num that RunLua() sets, where MoveStub() takes it from the
// Host. The value is popped after reading; the returned 1 tells Lua that one result is on the
// stack.
int LuaMove(lua_State* L) {
  lua_getglobal(L, "Num");
  const std::int64_t n = lua_tointeger(L, -1);
  lua_pop(L, 1);
  const std::int64_t period = luaL_checkinteger(L, 1);
  lua_pushnumber(L, MoveOf(n, period));
  return 1;
}

// Globals, because LuaAddToLog() is registered without any context of its own. RunLua() clears
// both at the end of a run, after the check.
std::int64_t luaLogLines = 0;
std::string luaLastLine;

int LuaAddToLog(lua_State* L) {
  // Copied into a std::string, since Lua may free its own string once the call has returned.
  luaLastLine = luaL_checkstring(L, 1);
  ++luaLogLines;
  return 0;
}

// The Lua counterpart of RunEngine(): a new state per run, text compiled outside the timing, and
// the clock around the call alone.
double RunLua(const Workload& w, bool& ok) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  // Replaces print after luaL_openlibs(), which would otherwise put the standard one back. The
  // line a workload prints is then captured for the check and does not end up in the table on
  // stdout.
  lua_pushcfunction(L, &LuaAddToLog);
  lua_setglobal(L, "print");
  const bool crossover = w.executions > 1;
  if (crossover) {
    // Move, AddToLog and Layers must exist before the chunk runs, because it copies them into
    // locals once, and its step function never looks at those globals again.
    lua_pushcfunction(L, &LuaMove);
    lua_setglobal(L, "Move");
    lua_pushcfunction(L, &LuaAddToLog);
    lua_setglobal(L, "AddToLog");
    lua_pushinteger(L, 6);
    lua_setglobal(L, "_Close");
    lua_pushinteger(L, 0x0000FF);
    lua_setglobal(L, "clRed");
    lua_pushinteger(L, 1);
    lua_setglobal(L, "MinCandle");
    lua_pushnumber(L, 0);
    lua_setglobal(L, "PrevFast");
    lua_pushnumber(L, 0);
    lua_setglobal(L, "PrevSlow");
    // Builds the five by five table from the inside out. lua_rawseti() pops the value it stores,
    // so the table being filled is back on top after each step.
    lua_newtable(L);
    for (int i = 1; i <= 5; ++i) {
      lua_newtable(L);
      for (int j = 1; j <= 5; ++j) {
        lua_pushnumber(L, 0);
        lua_rawseti(L, -2, j);
      }
      lua_rawseti(L, -2, i);
    }
    lua_setglobal(L, "Layers");
  }
  if (luaL_loadstring(L, w.lua) != LUA_OK) {
    std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
    lua_close(L);
    return 0;
  }
  // For the crossover the chunk itself runs here, untimed, and leaves the function it returns on
  // the stack in its place.
  if (crossover && lua_pcall(L, 0, 1, 0) != LUA_OK) {  // the step function
    std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
    lua_close(L);
    return 0;
  }
  // Pops the function, either the compiled chunk or the step, and keeps it in the registry. That
  // protects it from the garbage collector and lets the loop push it again for each call.
  const int chunk = luaL_ref(L, LUA_REGISTRYINDEX);
  Clock::duration spent{};
  std::int64_t openLot = 0;
  for (int n = 1; n <= w.executions; ++n) {
    if (crossover) {
      lua_pushboolean(L, 0);
      lua_setglobal(L, "Terminate");
      lua_pushinteger(L, n);
      lua_setglobal(L, "Num");
      lua_pushinteger(L, openLot);
      lua_setglobal(L, "OpenLot");
      lua_pushinteger(L, 0);
      lua_setglobal(L, "SetLot");
      lua_pushinteger(L, -1);
      lua_setglobal(L, "CandleColor");
    }
    // lua_pcall() removes the function it calls, so it is pushed anew each time, before the clock
    // starts.
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
    const auto start = Clock::now();
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
      std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
      // The error message is removed so that the stack has the same height at the next turn of the
      // loop.
      lua_pop(L, 1);
    }
    spent += Clock::now() - start;
    if (crossover) {
      lua_getglobal(L, "Terminate");
      lua_getglobal(L, "Layers");
      // Index -1 is first the Layers table and then its row 1, so these two calls fetch cell 1,1,
      // as the engine's side does.
      lua_rawgeti(L, -1, 1);
      lua_rawgeti(L, -1, 1);
      lua_getglobal(L, "CandleColor");
      lua_getglobal(L, "SetLot");
      openLot += lua_tointeger(L, -1);
      // Six values were pushed: Terminate, Layers, its row, the cell, CandleColor and SetLot.
      // Leaving them would make the stack grow with every candle.
      lua_pop(L, 6);
    }
  }
  if (crossover && std::getenv("VOLMERIX_BENCH_VERBOSE"))
    std::fprintf(stderr, "Lua: %lld log lines, final lot %lld\n", static_cast<long long>(luaLogLines),
                 static_cast<long long>(openLot));
  ok = Logged(w, "Lua", luaLastLine);
  // Cleared after the check, so a later run that logs nothing cannot pass with this run's line.
  luaLogLines = 0;
  luaLastLine.clear();
  lua_close(L);
  return std::chrono::duration<double>(spent).count();
}

}  // namespace

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : "";
  const char* dialectFilter = argc > 2 ? argv[2] : "";  // for profiling one dialect
  GlobalUnit unit;
  // The same value that RunLua() gives its global _Close, so both sides pass the same second
  // argument to Move.
  unit.addConstant("_Close", 6);
  unit.addFunction("function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real", "Indicators",
                   "Move", &MoveStub);
  unit.addFunction("procedure AddToLog(str: string)", "Special", "AddToLog", &AddToLogStub);
  // All registrations come before this call, and one unit then serves every run of every dialect.
  unit.freeze();
  const Workload* workloads[] = {&W1, &W2, &W3, &W4, &NumericLoop, &Fib, &Strings, &Matrix, &Crossover};
  std::printf("| workload | Lua 5.4 | PascalScript | C++Script | JScript | BasicScript |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Workload* w : workloads) {
    if (!std::strstr(w->name, filter)) continue;
    // Lua and the four dialects take turns, so that a drift of the shared
    // machine's speed touches both sides of each ratio alike.
    std::vector<double> lua, times[4], ratios[4];
    // The flags last for all turns of a workload: once a dialect fails it is skipped in the later
    // turns, and its cell becomes "n/a".
    bool luaOk = true, ok[4] = {true, true, true, true};
    for (int r = 0; r < Runs && luaOk; ++r) {
      const double l = RunLua(*w, luaOk);
      lua.push_back(l);
      for (int d = 0; d < 4; ++d) {
        // A dialect left out by the filter is marked like a failed one, so the table keeps its
        // four columns.
        if (!std::strstr(Dialects[d], dialectFilter)) ok[d] = false;
        if (!ok[d]) continue;
        const double t = RunEngine(unit, *w, d, ok[d]);
        times[d].push_back(t);
        // Divides by the Lua time of the same turn. If the machine slows to half speed, 100 and
        // 150 ms become 200 and 300 ms, and the ratio stays 1.5.
        ratios[d].push_back(t / l);
      }
    }
    if (!luaOk) {
      std::printf("| %s | n/a |\n", w->name);
      continue;
    }
    std::printf("| %s | %.1f ms |", w->name, Median(lua) * 1000);
    for (int d = 0; d < 4; ++d) {
      // A dialect still marked ok has completed all five turns, so its lists are not empty when
      // Median() takes them.
      if (!ok[d]) std::printf(" n/a |");
      else std::printf(" %.1f ms (%.2fx) |", Median(times[d]) * 1000, Median(ratios[d]));
    }
    std::printf("\n");
    // Shows each row as soon as it is ready, even when stdout is buffered because it goes to a
    // file or a pipe.
    std::fflush(stdout);
  }
  return 0;
}
