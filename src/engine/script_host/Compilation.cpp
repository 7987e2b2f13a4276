#include "script_host/Compilation.h"

#include <algorithm>
#include <span>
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

// Column 1 of every layer goes back to 0 before each run; the other columns
// keep what the script set, so a pen is set once and stays.
void ResetLayerValues(Variant& layers) {
  if (!layers.isArray() || layers.dimCount() != 2) return;
  const script::Bounds rows = layers.bounds(1), columns = layers.bounds(2);
  if (rows.count() <= 0) return;
  if (columns.low > 1 || columns.high < 1) {
    // No column 1: the element write reports it.
    for (std::int64_t i = rows.low; i <= rows.high; ++i) layers.set({i, 1}, Variant(0.0));
    return;
  }
  const script::ElemType type = layers.elemType();
  // 0.0 stays 0.0 in an array of reals or of variants; other types convert it.
  const Variant zero = type == script::ElemType::Real || type == script::ElemType::Variant
                           ? Variant(0.0)
                           : script::ConvertTo(Variant(0.0), type);
  const bool scalar = !zero.isString() && !zero.isArray();
  const std::span<Variant> cells = layers.mutableElements();
  const auto width = static_cast<size_t>(columns.count());
  for (size_t at = static_cast<size_t>(1 - columns.low); at < cells.size(); at += width) {
    if (scalar)
      cells[at].assignScalar(zero);
    else
      cells[at] = zero;
  }
}

// The interface variables of one exchange, written in place where the script
// holds them as host variables, without a call per value. The first
// exchange after a compilation, and a variable the script declared itself,
// go through the script's setters (a global converts to its declared type).
class Exchange {
public:
  explicit Exchange(script::Script& script) : Script_(script), Slots_(script.hostSlots()) {}

  void Put(VarHandle& handle, std::string_view name, Variant&& value) {
    if (Variant* slot = Slots_.find(handle)) {
      *slot = std::move(value);
      return;
    }
    volmerix::Put(Script_, handle, name, value);
    Refresh();
  }

  // A variable resolved before.
  void Set(VarHandle handle, Variant&& value) {
    if (Variant* slot = Slots_.find(handle))
      *slot = std::move(value);
    else
      Script_.set(handle, value);
  }

  // After a new host variable, which may have moved the table.
  void Refresh() { Slots_ = Script_.hostSlots(); }

  // A text the script still holds unchanged stays as it is: no new string per candle.
  void PutText(VarHandle& handle, std::string_view name, const std::string& text) {
    const Variant* current = Slots_.find(handle);
    if (!current && handle) current = &Script_.get(handle);
    if (current && current->isString() && current->str() == text) return;
    Put(handle, name, Variant(text));
  }

  // The script's Layers gets the session's array (column 1 reset already) in
  // a buffer of its own: as it is when the script's array is still the
  // witnessed one of the last read-back, equal to the session's, else copied.
  void PutLayers(VarHandle& handle, const Variant& layers, Variant& witness) {
    const bool unchanged = witness.isArray() && Slots_.find(handle) && Slots_.find(handle)->sharesBufferWith(witness);
    witness = Variant();  // the script's writes must not find a second owner
    if (Variant* slot = Slots_.find(handle)) {
      if (unchanged)
        ResetLayerValues(*slot);
      else
        CopyLayerArray(*slot, layers);
      return;
    }
    volmerix::Put(Script_, handle, "Layers", layers);
    Refresh();
  }

private:
  script::Script& Script_;
  script::HostSlots Slots_;
};

void PutParameters(ChartSession& session, Exchange& x) {
  auto& params = session.Handles.Params;
  const auto& rows = session.Chart.Profile.ForeignParams.Rows;
  size_t k = 0;
  for (size_t row = 1; row < rows.size(); ++row) {
    const std::string& name = rows[row][0];
    if (name.empty()) continue;
    if (k < params.size() && params[k].Name == name) {
      const auto number = params[k].Value.Try(rows[row][2]);
      x.Set(params[k].Handle, number ? Variant(*number) : Variant(0));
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
      x.Refresh();
      params.resize(k);
      params.push_back({name, session.Script.findVariable(name), {}});
    }
    ++k;
  }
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

namespace {

bool SameShape(const Variant& a, const Variant& b) {
  if (!a.isArray() || !b.isArray() || a.elemType() != b.elemType()) return false;
  const int dims = a.dimCount();
  if (dims != b.dimCount()) return false;
  for (int d = 1; d <= dims; ++d)
    if (a.bounds(d) != b.bounds(d)) return false;
  return true;
}

}  // namespace

void CopyLayerArray(Variant& to, const Variant& from) {
  if (!SameShape(to, from)) {
    to = from;
    to.mutableElements();  // a buffer of its own
    return;
  }
  const std::span<Variant> cells = to.mutableElements();
  const std::span<const Variant> source = from.elements();
  for (size_t i = 0; i < cells.size(); ++i) {
    const Variant& value = source[i];
    if (value.isString() || value.isArray())
      cells[i] = value;
    else
      cells[i].assignScalar(value);
  }
}

void AddVariablesToScript(ChartSession& session) {
  AddVariablesToScript(session, session.Chart.FirstTestCandle());
}

void AddVariablesToScript(ChartSession& session, int minCandle) {
  InterfaceHandles& h = session.Handles;
  const Chart& chart = session.Chart;
  const TPosition& position = session.Trading.Position;
  Exchange x(session.Script);
  x.Put(h.Terminate, "Terminate", Variant(false));
  x.Put(h.Account, "Account", Variant(session.Trading.Statistics.Account));
  x.PutText(h.LotParam, "LotParam", session.Inputs.LotParam);
  x.PutText(h.Currency, "Currency_", chart.Currency);
  x.PutText(h.Period, "Period", chart.Period);
  x.Put(h.Num, "Num", Variant(chart.Num));
  x.Put(h.MinCandle, "MinCandle", Variant(minCandle));
  x.Put(h.Cnt, "Cnt", Variant(chart.CandleCount));
  x.Put(h.OpenLot, "OpenLot", Variant(static_cast<std::int64_t>(position.OpenLot)));
  const bool open = position.OpenLot != 0;
  x.Put(h.OpenRate, "OpenRate", open ? Variant(position.OpenRate) : Variant(0));
  x.Put(h.OpenDate, "OpenDate", open ? Variant(position.OpenDate) : Variant(0));
  x.Put(h.OpenTime, "OpenTime", open ? Variant(position.OpenTime) : Variant(0));
  session.Trading.PendingLot = 0;
  x.Put(h.SetLot, "SetLot", Variant(0));
  ResetLayerValues(session.ScriptLayers);
  x.PutLayers(h.Layers, session.ScriptLayers, session.LayersWitness);
  x.Put(h.LayersCount, "LayersCount", Variant(chart.LayersCount));
  x.Put(h.CandleColor, "CandleColor", Variant(-1));
  PutParameters(session, x);
}

void CompileScript(ChartSession& session) {
  script::Script& s = session.Script;
  s.clear();
  session.Handles = {};
  session.LayersWitness = Variant();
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
