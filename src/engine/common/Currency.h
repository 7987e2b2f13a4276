#pragma once

#include <array>
#include <string>
#include <string_view>

// The seven currency pairs and their price units. "USD/JPY" is the one pair
// quoted in other units: a point of 0.01 and two decimals in price texts.
namespace volmerix {

inline constexpr std::array<std::string_view, 7> PairNames = {
    "USD/CHF", "EUR/USD", "GBP/USD", "USD/JPY", "USD/CAD", "NZD/USD", "AUD/USD"};

// Points in one unit of rate: 100 for exactly "USD/JPY", 10000 for any other name.
int PointFactor(std::string_view currency);

// Decimals of a price text: 2 for exactly "USD/JPY", 4 otherwise.
int RateDecimals(std::string_view currency);

// One position of the chart's grid-step control: 0.01 for exactly "USD/JPY",
// 0.001 otherwise.
double GridUnit(std::string_view currency);

// The top of the price range the chart can scroll through: 150 for exactly
// "USD/JPY", 5 otherwise.
int PriceRangeTop(std::string_view currency);

// A rate as text with exactly RateDecimals(currency) decimals and at most six
// significant digits, "." as the separator: 1.57601 -> "1.5760",
// 110.2549 in "USD/JPY" -> "110.25". Thousands are grouped by a blank.
// Infinities and NaN give their general text.
std::string FormatRate(double rate, std::string_view currency);

}  // namespace volmerix
