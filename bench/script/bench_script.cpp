// The workloads of the script engine in all four dialects and in Lua 5.4,
// timed around execute() (lua_pcall of the precompiled chunk) only, median of
// five runs. Prints one table row per workload with the ratio to Lua; a dialect
// whose text does not compile prints "n/a".
//
//   bench_script [workload-substring]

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

struct Workload {
  const char* name;
  int executions;  // execute() calls per run
  const char* texts[4];  // PascalScript, C++Script, JScript, BasicScript
  const char* lua;
};

constexpr const char* Dialects[4] = {"PascalScript", "C++Script", "JScript", "BasicScript"};

// ---------------------------------------------------------------- the programs

const Workload NumericLoop{
    "numeric loop 10M",
    1,
    {"var s: real; i: integer;\nbegin\n  s := 0;\n  for i := 1 to 10000000 do s := s + i * 0.5;\nend.",
     "double s; int i;\n{\n  s = 0;\n  for (i = 1; i <= 10000000; i++) s = s + i * 0.5;\n}",
     "var s = 0;\nfor (var i = 1; i <= 10000000; i++) s = s + i * 0.5;",
     "Dim s As Double\nDim i As Integer\ns = 0\nFor i = 1 To 10000000\n  s = s + i * 0.5\nNext"},
    "s = 0\nfor i = 1, 10000000 do s = s + i * 0.5 end"};

const Workload Fib{
    "fib(27)",
    1,
    {"function Fib(n: integer): integer;\nbegin\n  if n < 2 then Result := n else Result := Fib(n - 1) + Fib(n - 2);\n"
     "end;\nvar r: integer;\nbegin\n  r := Fib(27);\nend.",
     "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\nint r;\n{ r = fib(27); }",
     "function fib(n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\nvar r = fib(27);",
     "Function Fib(n As Integer) As Integer\n  If n < 2 Then Return n\n  Return Fib(n - 1) + Fib(n - 2)\n"
     "End Function\nDim r As Integer = Fib(27)"},
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\nr = fib(27)"};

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
    "s = ''\nfor i = 1, 100000 do s = s .. string.char(65 + i % 26) end\nn = 0\n"
    "for i = 1, 100000 do if string.sub(s, i, i + 2) == 'ABC' then n = n + 1 end end\n"
    "p = (string.find(s, 'ZAB', 1, true) or 0) + (string.find(s, 'XYZ!', 1, true) or 0)"};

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
    "s = 0\nfor i = 1, 1000 do local row = a[i] for j = 1, 1000 do s = s + row[j] end end"};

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
    "local Lot = 10000\nFast = Move(10, _Close)\nSlow = Move(30, _Close)\nLayers[1][1] = Fast\nLayers[1][3] = clRed\n"
    "if Num > MinCandle and Num > 30 then\n"
    "  if PrevFast <= PrevSlow and Fast > Slow and OpenLot <= 0 then\n    SetLot = Lot - OpenLot\n"
    "    AddToLog('Покупка: MA10 ' .. string.format('%.4f', Fast) .. ' выше MA30 ' .. string.format('%.4f', Slow))\n"
    "  elseif PrevFast >= PrevSlow and Fast < Slow and OpenLot >= 0 then\n    SetLot = -Lot - OpenLot\n"
    "    AddToLog('Продажа: MA10 ' .. string.format('%.4f', Fast) .. ' ниже MA30 ' .. string.format('%.4f', Slow))\n"
    "  end\nend\nPrevFast = Fast\nPrevSlow = Slow"};

// ---------------------------------------------------------------- the host side

// A price curve for the stub Move(): a wave, and the "average" of a period
// lags it by half the period, so the fast and the slow average cross twice a wave.
double Price(double candle) { return 1.3 + 0.01 * std::sin(candle / 40.0); }

struct Host {
  std::int64_t num = 0;
  std::int64_t logLines = 0;
};

double MoveOf(std::int64_t num, std::int64_t period) {
  return Price(static_cast<double>(num) - static_cast<double>(period) / 2.0);
}

void MoveStub(CallContext& c) {
  const auto* h = static_cast<Host*>(c.host);
  c.result = MoveOf(h->num, c.args[0].toInt());
}

void AddToLogStub(CallContext& c) { ++static_cast<Host*>(c.host)->logLines; }

const char* const HostVariableNames[16] = {"Terminate", "Account", "LotParam", "Currency_", "Period", "Num",
                                           "MinCandle", "Cnt", "OpenLot", "OpenRate", "OpenDate", "OpenTime",
                                           "SetLot", "Layers", "LayersCount", "CandleColor"};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// One run of the engine: seconds spent inside execute().
double RunEngine(const GlobalUnit& unit, const Workload& w, int dialect, bool& ok) {
  Script s(unit);
  Host host;
  s.setHostContext(&host);
  s.setDialect(Dialects[dialect]);
  s.setText(w.texts[dialect]);
  const bool crossover = w.executions > 1;
  if (crossover) {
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
    s.setVariable("Layers", Variant::array({{1, 5}, {1, 5}}, ElemType::Real));
    s.setVariable("LayersCount", 5);
    s.setVariable("CandleColor", -1);
  }
  ok = s.compile();
  if (!ok) {
    std::fprintf(stderr, "%s %s: %s %s\n", w.name, Dialects[dialect], s.errorPos().c_str(), s.errorMessage().c_str());
    return 0;
  }
  VarHandle h[16];
  if (crossover)
    for (int i = 0; i < 16; ++i) h[i] = s.findVariable(HostVariableNames[i]);
  Clock::duration spent{};
  std::int64_t openLot = 0;
  for (int n = 1; n <= w.executions; ++n) {
    if (crossover) {
      host.num = n;
      s.set(h[0], false);
      s.set(h[5], n);
      s.set(h[8], openLot);
      s.set(h[12], 0);
      s.set(h[15], -1);
    }
    const auto start = Clock::now();
    try {
      s.execute();
    } catch (const ScriptError& e) {
      std::fprintf(stderr, "%s %s: run-time error %d:%d %s\n", w.name, Dialects[dialect], e.line(), e.column(),
                   e.what());
      ok = false;
      return 0;
    }
    spent += Clock::now() - start;
    if (crossover) {
      // Read back what the candle step reads.
      const bool terminate = s.get(h[0]).toBool();
      const Variant& layers = s.get(h[13]);
      const double layer = layers.at({1, 1}).toReal();
      const std::int64_t color = s.get(h[15]).toInt();
      openLot += s.get(h[12]).toInt();
      (void)terminate;
      (void)layer;
      (void)color;
    }
  }
  if (crossover && std::getenv("VOLMERIX_BENCH_VERBOSE"))
    std::fprintf(stderr, "%s: %lld log lines, final lot %lld\n", Dialects[dialect],
                 static_cast<long long>(host.logLines), static_cast<long long>(openLot));
  return std::chrono::duration<double>(spent).count();
}

int LuaMove(lua_State* L) {
  lua_getglobal(L, "Num");
  const std::int64_t n = lua_tointeger(L, -1);
  lua_pop(L, 1);
  const std::int64_t period = luaL_checkinteger(L, 1);
  lua_pushnumber(L, MoveOf(n, period));
  return 1;
}

std::int64_t luaLogLines = 0;

int LuaAddToLog(lua_State* L) {
  luaL_checkstring(L, 1);
  ++luaLogLines;
  return 0;
}

double RunLua(const Workload& w) {
  lua_State* L = luaL_newstate();
  luaL_openlibs(L);
  const bool crossover = w.executions > 1;
  if (crossover) {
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
    lua_rawgeti(L, LUA_REGISTRYINDEX, chunk);
    const auto start = Clock::now();
    if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
      std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
      lua_pop(L, 1);
    }
    spent += Clock::now() - start;
    if (crossover) {
      lua_getglobal(L, "Terminate");
      lua_getglobal(L, "Layers");
      lua_rawgeti(L, -1, 1);
      lua_rawgeti(L, -1, 1);
      lua_getglobal(L, "CandleColor");
      lua_getglobal(L, "SetLot");
      openLot += lua_tointeger(L, -1);
      lua_pop(L, 6);
    }
  }
  if (crossover && std::getenv("VOLMERIX_BENCH_VERBOSE"))
    std::fprintf(stderr, "Lua: %lld log lines, final lot %lld\n", static_cast<long long>(luaLogLines),
                 static_cast<long long>(openLot));
  luaLogLines = 0;
  lua_close(L);
  return std::chrono::duration<double>(spent).count();
}

}  // namespace

int main(int argc, char** argv) {
  const char* filter = argc > 1 ? argv[1] : "";
  GlobalUnit unit;
  unit.addConstant("_Close", 6);
  unit.addFunction("function Move(Candles: integer = 10; Param: integer = 6; Candle: integer = 0): real", "Indicators",
                   "Move", &MoveStub);
  unit.addFunction("procedure AddToLog(str: string)", "Special", "AddToLog", &AddToLogStub);
  unit.freeze();
  const Workload* workloads[] = {&NumericLoop, &Fib, &Strings, &Matrix, &Crossover};
  std::printf("| workload | Lua 5.4 | PascalScript | C++Script | JScript | BasicScript |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const Workload* w : workloads) {
    if (!std::strstr(w->name, filter)) continue;
    std::vector<double> lua;
    for (int r = 0; r < 5; ++r) lua.push_back(RunLua(*w));
    const double luaTime = Median(lua);
    std::printf("| %s | %.1f ms |", w->name, luaTime * 1000);
    for (int d = 0; d < 4; ++d) {
      std::vector<double> times;
      bool ok = true;
      for (int r = 0; r < 5 && ok; ++r) times.push_back(RunEngine(unit, *w, d, ok));
      if (!ok) {
        std::printf(" n/a |");
        continue;
      }
      const double t = Median(times);
      std::printf(" %.1f ms (%.2fx) |", t * 1000, t / luaTime);
    }
    std::printf("\n");
    std::fflush(stdout);
  }
  return 0;
}
