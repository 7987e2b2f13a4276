/*
 * Turns a mouse position over the chart into the lines of text the hint shows. The position first
 * picks a candle through the current view metrics, where 0 means none, and only a non-zero result
 * may go on to the readout. The readout gathers the candle's own data and the price at the mouse
 * height, then appends the values from the profile's coding, which may fail without losing the
 * lines before them.
 */
#include "chart_view/Readout.h"

#include "common/Currency.h"
#include "common/DateTime.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"
#include "market_data/CandleCoding.h"

namespace volmerix {

namespace {

constexpr const char* Rule = "______________";

struct CodedLine {
  const char* Caption;
  int Param;
};

constexpr CodedLine CodedLines[] = {
    {"Код ", ParamCode},          {"Тип ", ParamType},
    {"Тело ", ParamBody},         {"Верхняя тень ", ParamShadowUp},
    {"Нижняя тень ", ParamShadowDown},
};

// Adds seven lines, or a single one when the profile's coding cannot be read.
void AppendCoding(std::vector<std::string>& lines, const Chart& chart, int b) {
  CodingSettings coding;
  try {
    coding = ProfileCoding(chart);
  } catch (const ConversionError& e) {
    // ProfileCoding runs before any coded line is pushed, so a bad setting leaves one message and
    // no half-filled block.
    lines.push_back(std::string("Кодирование свечей: ") + e.what());
    return;
  }
  auto value = [&](int param, double column) {
    return FloatToStr(GetCandleValue(chart, param, 1, b, column, 5, coding, false));
  };
  for (const CodedLine& line : CodedLines) lines.push_back(line.Caption + value(line.Param, 0));
  lines.push_back(Rule);
  lines.push_back("Сигналы " + value(ParamSignal, 0) + "/" + value(ParamSignal, 1));
}

}  // namespace

int CandleUnderMouse(const ViewMetrics& m, const Chart& chart, int x, int y) {
  if (y < 0 || y >= m.PlotBottom || x <= m.PlotLeft || x >= m.ImageWidth) return 0;
  // Round goes toward plus infinity, so the negative quotient changes at slot borders. With
  // PlotLeft 46 and CandleStep 9, x = 54 gives -8/9, rounded to 0, the first visible candle; x =
  // 55 gives -1, the next one.
  const int b = m.FirstVisible - static_cast<int>(Round(double(m.PlotLeft - x) / m.CandleStep));
  return chart.HasCandle(b) ? b : 0;
}

std::vector<std::string> CandleReadout(const Chart& chart, const ViewMetrics& m, int b, int y) {
  const TCandleRec& c = chart.Candle(b);
  const std::string& currency = chart.Currency;
  // The inverse of ViewMetrics::Y, taken one pixel row below y and rounded to the pair's price
  // decimals.
  const double price = SimpleRoundTo((m.OriginY - (y + 1)) / m.PixelsPerUnit, -RateDecimals(currency));
  std::vector<std::string> lines = {
      "Дата " + DateToStr(c.Date),
      "Время " + TimeToStr(c.Time),
      "Цена " + FormatRate(price, currency),
      Rule,
      "Open " + FormatRate(c.Open, currency),
      "High " + FormatRate(c.High, currency),
      "Low " + FormatRate(c.Low, currency),
      "Close " + FormatRate(c.Close, currency),
      "Volume " + FloatToStr(c.Volume),
      Rule,
  };
  AppendCoding(lines, chart, b);
  return lines;
}

std::string JoinReadout(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

}  // namespace volmerix
