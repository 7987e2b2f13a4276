#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "market_data/Chart.h"

// The 22 candle periods of the program, from one minute to one year. Every fact
// about a period lives in one table; a period is named either by its code as
// found in history files ("1" ... "720", "D", "W", "M", "Y") or by its display
// name ("1 мин", "1 час", "день", ...). Both are matched exactly, letter case
// included, so "d" is no period.
namespace volmerix {

enum class TimeGridRule { EveryCandle, NewHour, NewDay, Monday, FirstWeekOfMonth, January };

struct PeriodRow {
  std::string_view Code;  // also the minute count of intraday periods
  std::string_view Name;
  int GridStep;     // default grid-step position for every pair but "USD/JPY"
  int GridStepJpy;  // the same for "USD/JPY"
  bool Intraday;
  std::string_view RndVolatility;  // default body volatility of the random generator, points
  std::string_view RndGap;         // default gap of the random generator, points
  TimeGridRule Grid;
};

inline constexpr int PeriodCount = 22;

// The table in the order the periods are tested and listed.
const std::vector<PeriodRow>& PeriodTable();

// The row of a period given by code or name; null for anything else.
const PeriodRow* FindPeriod(std::string_view period);

// Query 0: the code ("1" ... "720", "D", "W", "M", "Y"); empty for an unknown period.
std::string PeriodCode(std::string_view period);
// Query 1: the display name; empty for an unknown period (how a history's period
// code becomes HistoryPeriod).
std::string PeriodName(std::string_view period);
// Query 2: the default position of the chart's grid-step control; the second
// column for exactly "USD/JPY". 0 for an unknown period.
int PeriodGridStep(std::string_view period, std::string_view currency);
// Query 3: true for the minute and hour periods.
bool PeriodIsIntraday(std::string_view period);
// Minutes of an intraday period; 0 for the others and for unknown periods.
int PeriodMinutes(std::string_view period);
// Query 4: the period's own name followed by the names of the larger periods a
// history of it can be converted to, in table order; empty for an unknown period.
std::vector<std::string> PeriodMultiples(std::string_view period);
// Queries 5 and 6: defaults of the random generator's volatility and gap fields.
std::string PeriodRndVolatility(std::string_view period);
std::string PeriodRndGap(std::string_view period);
// Query 7: a vertical time-grid line and a date label belong at candle `candle`
// of the chart, which works in `period`. Always true at the profile's first test
// candle; the first candle of the chart, having no predecessor to compare with,
// also gets a line. An unknown period answers true only at the first test candle.
bool PeriodTimeGridLine(const Chart& chart, std::string_view period, int candle);

// The generic form of the table's operation. Queries 0, 1, 5, 6 give a string,
// 2 an int, 3 and 7 a bool, 4 the list of names; an unknown period or query
// gives the empty (monostate) value, except query 4 (an empty list) and query 7
// (see PeriodTimeGridLine). Queries 2 and 7 read the chart: its Currency, its
// candles and its first test candle; without a chart query 2 takes the common
// column and query 7 gives the empty value.
using PeriodValue = std::variant<std::monostate, std::string, int, bool, std::vector<std::string>>;
PeriodValue PeriodInfo(std::string_view period, int query, const Chart* chart = nullptr, int candle = 0);

}  // namespace volmerix
