#include "common/Currency.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/NumberFormat.h"

namespace volmerix {

namespace {

// The decimal digits of |x| rounded half away from zero to `decimals` places,
// working from its 15-significant-digit text so that 1.57605 stored as
// 1.5760499999... still rounds as the trader reads it.
std::string FixedDigits(double x, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(x));
  std::string digits;
  digits.push_back(buffer[0]);
  const char* p = buffer + 2;
  while (*p != 'e') digits.push_back(*p++);
  const int exponent = std::atoi(p + 1);
  // Place the point: integer part has exponent+1 digits.
  std::string integerPart, fraction;
  if (exponent >= 0) {
    if (static_cast<int>(digits.size()) <= exponent + 1) digits.append(exponent + 1 - digits.size() + 1, '0');
    integerPart = digits.substr(0, exponent + 1);
    fraction = digits.substr(exponent + 1);
  } else {
    integerPart = "0";
    fraction = std::string(-exponent - 1, '0') + digits;
  }
  if (static_cast<int>(fraction.size()) < decimals + 1) fraction.append(decimals + 1 - fraction.size(), '0');
  const bool roundUp = fraction[decimals] >= '5';
  std::string number = integerPart + fraction.substr(0, decimals);
  if (roundUp) {
    int i = static_cast<int>(number.size()) - 1;
    while (i >= 0 && number[i] == '9') number[i--] = '0';
    if (i < 0)
      number.insert(number.begin(), '1');
    else
      ++number[i];
  }
  return number;  // integer digits followed by `decimals` fraction digits
}

}  // namespace

int PointFactor(std::string_view currency) { return currency == "USD/JPY" ? 100 : 10000; }

double GridUnit(std::string_view currency) { return currency == "USD/JPY" ? 0.01 : 0.001; }

int PriceRangeTop(std::string_view currency) { return currency == "USD/JPY" ? 150 : 5; }

int RateDecimals(std::string_view currency) { return currency == "USD/JPY" ? 2 : 4; }

std::string FormatRate(double rate, std::string_view currency) {
  if (!std::isfinite(rate)) return FloatToStr(rate);
  const int wanted = RateDecimals(currency);
  // Six significant digits at most: fewer decimals for large rates.
  int integerDigits = 1;
  for (double a = std::fabs(rate); a >= 10 && integerDigits < 20; a /= 10) ++integerDigits;
  const int decimals = std::max(0, std::min(wanted, 6 - integerDigits));
  std::string number = FixedDigits(rate, decimals);
  std::string integerPart = number.substr(0, number.size() - decimals);
  std::string fraction = number.substr(number.size() - decimals) + std::string(wanted - decimals, '0');
  std::string grouped;
  for (size_t i = 0; i < integerPart.size(); ++i) {
    if (i > 0 && (integerPart.size() - i) % 3 == 0) grouped.push_back(' ');
    grouped.push_back(integerPart[i]);
  }
  const bool zero = integerPart.find_first_not_of('0') == std::string::npos &&
                    fraction.find_first_not_of('0') == std::string::npos;
  std::string sign = rate < 0 && !zero ? "-" : "";
  return sign + grouped + (wanted > 0 ? "." + fraction : "");
}

}  // namespace volmerix
