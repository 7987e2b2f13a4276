#include "script_host/Compilation.h"

#include <algorithm>
#include <stdexcept>

#include "common/NumberFormat.h"
#include "common/Text.h"

namespace volmerix {

using script::Variant;
using script::VarHandle;

namespace {

// Sets a variable through its handle, resolving the handle on first use.
void Put(script::Script& script, VarHandle& handle, std::string_view name, const Variant& value) {
  if (handle) {
    script.set(handle, value);
    return;
  }
  script.setVariable(name, value);
  handle = script.findVariable(name);
}

// A text the script still holds unchanged stays as it is: no new string per candle.
void PutText(script::Script& script, VarHandle& handle, std::string_view name, const std::string& text) {
  if (handle) {
    const Variant& current = script.get(handle);
    if (current.isString() && current.str() == text) return;
  }
  Put(script, handle, name, Variant(text));
}

void PutParameters(ChartSession& session) {
  auto& params = session.Handles.Params;
  const auto& rows = session.Chart.Profile.ForeignParams.Rows;
  size_t k = 0;
  for (size_t row = 1; row < rows.size(); ++row) {
    const std::string& name = rows[row][0];
    if (name.empty()) continue;
    if (k < params.size() && params[k].Name == name) {
      const auto number = params[k].Value.Try(rows[row][2]);
      session.Script.set(params[k].Handle, number ? Variant(*number) : Variant(0));
    } else {
      const auto number = TryStrToFloat(rows[row][2]);
      const Variant value = number ? Variant(*number) : Variant(0);
      // The grid takes any name; one that no script could name (a blank in
      // it, a leading digit) is left out rather than failing the step.
      try {
        session.Script.setVariable(name, value);
      } catch (const std::invalid_argument&) {
        continue;
      }
      params.resize(k);
      params.push_back({name, session.Script.findVariable(name), {}});
    }
    ++k;
  }
}

// Column 1 of every layer goes back to 0 before each run; the other columns
// keep what the script set, so a pen is set once and stays.
void ResetLayerValues(ChartSession& session) {
  Variant& layers = session.ScriptLayers;
  if (!layers.isArray() || layers.dimCount() != 2) return;
  const auto rows = layers.bounds(1);
  for (std::int64_t i = rows.low; i <= rows.high; ++i) layers.set({i, 1}, Variant(0.0));
}

}  // namespace

std::string LogCaptionOf(std::string_view firstLine) {
  size_t cut = 0;
  for (int dropped = 0; dropped < 3 && cut < firstLine.size(); ++dropped) {
    ++cut;
    while (cut < firstLine.size() && (static_cast<unsigned char>(firstLine[cut]) & 0xC0) == 0x80) ++cut;
  }
  const std::string_view rest = firstLine.substr(cut);
  size_t begin = 0, end = rest.size();
  while (begin < end && rest[begin] == ' ') ++begin;
  while (end > begin && rest[end - 1] == ' ') --end;
  return std::string(rest.substr(begin, end - begin));
}

std::string CompileErrorText(const script::Script& script) {
  return "Ошибка компиляции в " + script.errorPos() + " - " + script.errorMessage();
}

std::string CompileErrorLogLine(const script::Script& script) {
  return "Ошибка в скрипте ТС (" + script.errorPos() + "): " + script.errorMessage();
}

std::string RuntimeErrorText(const std::string& message) {
  return "Ошибка при выполнении скрипта ТС: " + message + "\r\n" + "Открыть редактор скрипта ТС?";
}

void AddVariablesToScript(ChartSession& session) {
  script::Script& s = session.Script;
  InterfaceHandles& h = session.Handles;
  const Chart& chart = session.Chart;
  const TPosition& position = session.Trading.Position;
  Put(s, h.Terminate, "Terminate", Variant(false));
  Put(s, h.Account, "Account", Variant(session.Trading.Statistics.Account));
  PutText(s, h.LotParam, "LotParam", session.Inputs.LotParam);
  PutText(s, h.Currency, "Currency_", chart.Currency);
  PutText(s, h.Period, "Period", chart.Period);
  Put(s, h.Num, "Num", Variant(chart.Num));
  Put(s, h.MinCandle, "MinCandle", Variant(chart.FirstTestCandle()));
  Put(s, h.Cnt, "Cnt", Variant(chart.CandleCount));
  Put(s, h.OpenLot, "OpenLot", Variant(static_cast<std::int64_t>(position.OpenLot)));
  const bool open = position.OpenLot != 0;
  Put(s, h.OpenRate, "OpenRate", open ? Variant(position.OpenRate) : Variant(0));
  Put(s, h.OpenDate, "OpenDate", open ? Variant(position.OpenDate) : Variant(0));
  Put(s, h.OpenTime, "OpenTime", open ? Variant(position.OpenTime) : Variant(0));
  session.Trading.PendingLot = 0;
  Put(s, h.SetLot, "SetLot", Variant(0));
  // Since the last read-back the script's Layers shares the session's array;
  // letting go of it first resets the array in place instead of copying it.
  if (h.Layers && s.get(h.Layers).sharesBufferWith(session.ScriptLayers)) s.set(h.Layers, Variant());
  ResetLayerValues(session);
  Put(s, h.Layers, "Layers", session.ScriptLayers);
  Put(s, h.LayersCount, "LayersCount", Variant(chart.LayersCount));
  Put(s, h.CandleColor, "CandleColor", Variant(-1));
  PutParameters(session);
}

void CompileScript(ChartSession& session) {
  script::Script& s = session.Script;
  s.clear();
  session.Handles = {};
  if (s.lines().empty()) s.setText(DefaultScript);
  const int layers = session.Chart.LayersCount;
  session.ScriptLayers = Variant::array({{1, layers}, {1, 5}}, script::ElemType::Real);
  // A trading system with another layer count is compiled without a reload:
  // the store must hold its layers.
  if (session.Chart.Layers.Layers() != std::clamp(layers, 1, MaxLayers)) session.Chart.Layers.Reset(layers);
  AddVariablesToScript(session);
  session.LogCaption = LogCaptionOf(s.lines().empty() ? std::string() : s.lines().front());
  if (!s.compile() && session.Prompts) session.Prompts->CompileErrorBox(CompileErrorText(s));
}

}  // namespace volmerix
