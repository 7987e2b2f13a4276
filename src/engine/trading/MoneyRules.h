#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "settings/ProgramSettings.h"

// The arithmetic of money shared by the order book, trade execution, the candle
// step and the statistics: spreads, points, the dollar value of a result, the
// cutting of lots and the names of currencies. These rules take the currency
// they work in as an argument; the operations that use the chart's currency
// (AddItems, ItemsBetween, LotValid as the script calls them) are methods of
// TradingSimulator (trading/TradingSimulator.h), which call these.
//
// Settings are read as the texts the settings dialog holds, at every call, so a
// change in the dialog takes effect on the next deal. A spread or MinLot text
// that is not a whole number throws ConversionError.
namespace volmerix {

inline constexpr std::int32_t MaxLot = 10000000;
// LotValid's argument that asks for the minimal lot of the settings.
inline constexpr std::int32_t MinimalLotRequest = 255;

// Candle prices come from history text and rates from rounding, so two equal
// prices may differ in the last bits; comparisons of prices allow this slack,
// far below any point.
inline constexpr double PriceSlack = 1e-9;

// Whole points of the pair's spread from its setting; 0 for a name outside the
// seven pairs (compared exactly).
int SpreadPoints(std::string_view currency, const ProgramSettings& settings);

// Converts a rate from the side ratePriceBid names (true: the sell side) to the
// side convertPriceBid names. Equal sides give the rate untouched; otherwise the
// spread is added (sell to buy) or taken off (buy to sell) and the result
// rounded to four decimals.
double SetSpread(double rate, std::string_view currency, bool ratePriceBid, bool convertPriceBid,
                 const ProgramSettings& settings);

// SetSpread for many rates of one pair: the setting is read at the first rate
// that needs it (so a bad text fails there, as SetSpread would) and kept for
// the rest. For one pass over the book, while the settings stay as they are.
class SpreadReader {
public:
  SpreadReader(std::string_view currency, const ProgramSettings& settings)
      : Currency_(currency), Settings_(settings) {}
  double SetSpread(double rate, bool ratePriceBid, bool convertPriceBid);

private:
  std::string_view Currency_;
  const ProgramSettings& Settings_;
  double Spread_ = 0;
  bool Read_ = false;
};

// Moves a rate by `items` points; a positive spreadLot (a buy) first moves it to
// the buy side. Rounded to four decimals.
double AddItems(double rate, int items, int spreadLot, std::string_view currency,
                const ProgramSettings& settings);

// Points from rate2 up to rate1, rounded up to the next whole number (absolute
// with absItems). Differences within a millionth of a point of a whole number
// count as that whole number, so that 20 points between two stored rates are 20
// and not 21.
std::int32_t ItemsBetween(double rate1, double rate2, bool absItems, std::string_view currency);

// Dollars of posResult points on |lot|, rounded to cents with RoundMoney; rate
// converts the second currency when the dollar is the first. Throws
// VolmerixError for a rate of 0 on a dollar-based pair.
double Profit(double rate, std::int32_t lot, std::int32_t posResult, std::string_view currency);

// True for a name containing "USD/" or exactly "CHF", "JPY" or "CAD".
bool USDIsBased(std::string_view currency);

// Cuts a lot to its leading digits through its decimal text: below 10000 the
// first character and "000" (so 5 gives 5000 and a negative lot 0), then one,
// two or three leading digits and "0000"; 10000000 and more give 10000000.
std::int32_t TrimLot(std::int64_t lot);

// FormatRate of common/Currency.h for every value: a rate that is no finite
// number gives its general-format text ("NAN", "INF") instead.
std::string RateText(double rate, std::string_view currency);

// "EUR/USD" -> "EUR", "USD/CHF" -> "CHF"; a name without "USD" is kept.
std::string ShortCurrency(std::string_view currency);
// "JPY" -> "USD/JPY", "EUR" -> "EUR/USD"; a name with "/" is kept.
std::string FullCurrency(std::string_view code);

// The text an edit ends with after the program's correction, and whether the
// program replaced it (the window then selects it).
struct EditCorrection {
  std::string Text;
  bool Replaced = false;
};

// The deposit edit's rule: empty text becomes "1"; text that is not a number or
// is below 1 becomes "1000". After a change the session resets every open chart
// with ClearStatistic(0) (statistics/ClearStatistic.h).
EditCorrection StartAccountChange(std::string_view text);

// The 56 items of the lot-management box "Управление лотом", in order:
// "Дх1" … "Дх10", "Дх20" … "Дх100", then 1000 … 9000, 10000 … 90000,
// 100000 … 900000 and 1000000 … 10000000, each series in steps of its first value.
const std::vector<std::string>& LotParamItems();

// The lot-management box's rule: empty text becomes the MinLot setting's text.
EditCorrection LotParamChange(std::string_view text, const ProgramSettings& settings);

// The deposit in dollars that a deposit text stands for, after the edit's rule.
double DepositValue(std::string_view startAccount);

}  // namespace volmerix
