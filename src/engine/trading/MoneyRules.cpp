/*
 * Converts between rates, points, lots and dollars, and corrects the texts of the deposit and lot
 * edits. A rate crosses between the buy and sell side in MoveBySpread, whose spread starts as a
 * settings text, becomes whole points in SpreadPoints and a price difference in SpreadOf.
 * SetSpread looks the spread up at each conversion, while SpreadReader keeps it after the first
 * one. State is held just in the per-thread spread caches, a reader's kept spread and the fixed
 * lot list.
 */
#include "trading/MoneyRules.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/Currency.h"
#include "common/Errors.h"
#include "common/NumberFormat.h"
#include "common/Rounding.h"

namespace volmerix {

namespace {

// The spread setting of a pair and its place among the seven, or null.
const std::string* SpreadSetting(std::string_view currency, const ProgramSettings& settings, int* which) {
  // Pointers to members let the lookup hand back the address of the setting itself, so the caller
  // reads its present text. The loop below and the cache array in SpreadPoints both count seven
  // pairs and must grow together with this table.
  static constexpr std::pair<std::string_view, std::string ProgramSettings::*> Pairs[] = {
      {"USD/CHF", &ProgramSettings::SpreadCHF}, {"EUR/USD", &ProgramSettings::SpreadEUR},
      {"GBP/USD", &ProgramSettings::SpreadGBP}, {"USD/JPY", &ProgramSettings::SpreadJPY},
      {"USD/CAD", &ProgramSettings::SpreadCAD}, {"NZD/USD", &ProgramSettings::SpreadNZD},
      {"AUD/USD", &ProgramSettings::SpreadAUD}};
  for (int i = 0; i < 7; ++i)
    if (currency == Pairs[i].first) {
      *which = i;
      return &(settings.*Pairs[i].second);
    }
  return nullptr;
}

// Holds a value outside the 32-bit range at the nearest limit, where a plain cast would give an
// unrelated number.
std::int32_t ClampToInt32(std::int64_t x) {
  if (x > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (x < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(x);
}

}  // namespace

int SpreadPoints(std::string_view currency, const ProgramSettings& settings) {
  // Each pair has its own slot, chosen by its index in the table, so pairs read in turn do not
  // displace each other. Each thread has its own slots, so no lock is needed.
  thread_local CachedInt spreads[7];  // the fill pass reads them several times per live order
  int which = 0;
  const std::string* setting = SpreadSetting(currency, settings, &which);
  return setting ? spreads[which].Read(*setting) : 0;
}

namespace {

double SpreadOf(std::string_view currency, const ProgramSettings& settings) {
  return static_cast<double>(SpreadPoints(currency, settings)) / PointFactor(currency);
}

double MoveBySpread(double rate, double spread, bool convertPriceBid) {
  const double x = convertPriceBid ? rate - spread : rate + spread;
  return SimpleRoundTo(x, -4);
}

}  // namespace

double SetSpread(double rate, std::string_view currency, bool ratePriceBid, bool convertPriceBid,
                 const ProgramSettings& settings) {
  // Leaves before the setting is read: with equal sides the rate is not rounded and a bad spread
  // text does not throw.
  if (ratePriceBid == convertPriceBid) return rate;
  return MoveBySpread(rate, SpreadOf(currency, settings), convertPriceBid);
}

double SpreadReader::SetSpread(double rate, bool ratePriceBid, bool convertPriceBid) {
  if (ratePriceBid == convertPriceBid) return rate;
  if (!Read_) {
    Spread_ = SpreadOf(Currency_, Settings_);
    Read_ = true;
  }
  return MoveBySpread(rate, Spread_, convertPriceBid);
}

double AddItems(double rate, int items, int spreadLot, std::string_view currency,
                const ProgramSettings& settings) {
  double x = rate;
  // The rate counts as a sell rate, so a negative spreadLot asks for sell to sell and changes
  // nothing. With a spread of 3 points, 20 items and a factor of 10000, a buy takes 1.5000 to
  // 1.5003 and then to 1.5023.
  if (spreadLot != 0) x = SetSpread(x, currency, true, spreadLot < 0, settings);
  if (items != 0) x += static_cast<double>(items) / PointFactor(currency);
  return SimpleRoundTo(x, -4);
}

std::int32_t ItemsBetween(double rate1, double rate2, bool absItems, std::string_view currency) {
  double d = PointFactor(currency) * (rate1 - rate2);
  if (absItems) d = std::fabs(d);
  const double whole = std::nearbyint(d);
  // Must run before Round, so that a product such as 20.0000000002 is first pulled back to 20.
  if (std::fabs(d - whole) < 1e-6) d = whole;
  return ClampToInt32(Round(d));
}

double Profit(double rate, std::int32_t lot, std::int32_t posResult, std::string_view currency) {
  // The lot's sign is dropped, so the result takes its sign from posResult alone. Being a double,
  // size also keeps the products below out of 32-bit integer arithmetic.
  const double size = std::fabs(static_cast<double>(lot));
  double v = 0;
  if (USDIsBased(currency)) {
    if (rate == 0)
      throw VolmerixError("Деление на ноль: курс 0 в расчете прибыли по " + std::string(currency));
    // 50 points on a lot of 10000 at rate 1.25 with a factor of 10000 give 50 / 1.25 * 10000 /
    // 10000 = 40 dollars.
    v = posResult / rate * size / PointFactor(currency);
  } else {
    // The rate plays no part here and may be 0; 50 points on 10000 give 50 dollars.
    v = size * posResult / 10000;
  }
  return RoundMoney(v);
}

bool USDIsBased(std::string_view currency) {
  return currency.find("USD/") != std::string_view::npos || currency == "CHF" || currency == "JPY" ||
         currency == "CAD";
}

std::int32_t TrimLot(std::int64_t lot) {
  if (lot >= MaxLot) return MaxLot;
  // The first character of a negative lot is its minus sign: "-000" reads as 0.
  if (lot < 0) return 0;
  // The leading digits of the decimal text, the rest made zeros: one digit
  // and "000" below 10000, one and "0000" below 100000, two and "0000" below
  // a million, else three and "0000".
  const auto leading = [lot](int digits) {
    // The limit becomes 10 to the power of digits; dividing until v falls below it leaves that
    // many leading digits, or the whole of a shorter number.
    std::int64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    std::int64_t v = lot;
    while (v >= limit) v /= 10;
    return v;
  };
  std::int64_t kept;
  // 250 gives 2000, 56789 gives 50000, 567890 gives 560000 and 1234567 gives 1230000. The last
  // case can count on seven digits because MaxLot and above have already returned.
  if (lot < 10000) kept = leading(1) * 1000;
  else if (lot < 100000) kept = leading(1) * 10000;
  else if (lot < 1000000) kept = leading(2) * 10000;
  else kept = leading(3) * 10000;
  return static_cast<std::int32_t>(kept);
}

std::string RateText(double rate, std::string_view currency) {
  // FormatRate reads digits up to an exponent that "nan" and "inf" lack.
  if (!std::isfinite(rate)) return FloatToStr(rate);
  return FormatRate(rate, currency);
}

std::string ShortCurrency(std::string_view currency) {
  if (currency.find("USD") == std::string_view::npos) return std::string(currency);
  // Without "/" the text before it is empty, which is not "USD".
  const size_t slash = currency.find('/');
  if (slash == std::string_view::npos) return "";
  const std::string_view before = currency.substr(0, slash);
  if (before != "USD") return std::string(before);
  return std::string(currency.substr(slash + 1, 3));
}

std::string FullCurrency(std::string_view code) {
  if (code.find('/') != std::string_view::npos) return std::string(code);
  if (USDIsBased(code)) return "USD/" + std::string(code);
  return std::string(code) + "/USD";
}

EditCorrection StartAccountChange(std::string_view text) {
  if (text.empty()) return {"1", true};
  const std::optional<double> value = TryStrToFloat(text);
  // Both "abc" and "0.5" become "1000", while "1" stays. Empty text has to be caught earlier
  // because its replacement differs.
  if (!value || *value < 1) return {"1000", true};
  return {std::string(text), false};
}

const std::vector<std::string>& LotParamItems() {
  static const std::vector<std::string> items = [] {
    std::vector<std::string> list;
    for (int n = 1; n <= 10; ++n) list.push_back("Дх" + std::to_string(n));
    for (int n = 20; n <= 100; n += 10) list.push_back("Дх" + std::to_string(n));
    for (int first = 1000; first <= 1000000; first *= 10) {
      // A series stops at nine times its first value because the next one starts at ten times it;
      // the last has no successor and runs on to 10000000.
      const int last = first == 1000000 ? 10 * first : 9 * first;
      for (int n = first; n <= last; n += first) list.push_back(std::to_string(n));
    }
    return list;
  }();
  return items;
}

EditCorrection LotParamChange(std::string_view text, const ProgramSettings& settings) {
  if (text.empty()) return {settings.MinLot, true};
  return {std::string(text), false};
}

double DepositValue(std::string_view startAccount) {
  // Correcting first means that empty text counts as 1 and "abc" as 1000 instead of failing in the
  // conversion.
  return StrToFloat(StartAccountChange(startAccount).Text);
}

}  // namespace volmerix
