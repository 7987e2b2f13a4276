/*
 * Holds the table of candle periods and answers questions about a period from its row. FindPeriod
 * turns a code or name into a pointer into one static table, and the other lookups build on that
 * pointer, giving an empty, zero or false answer when it is null. The order of the rows carries
 * meaning, because the larger periods of a history are gathered from its row to the table's end.
 * PeriodInfo offers the same answers by query number, wrapped in a variant.
 */
#include "market_data/PeriodTable.h"

#include <charconv>

#include "common/DateTime.h"

namespace volmerix {

namespace {

using G = TimeGridRule;

// The minutes are read from the code itself, so an intraday row needs a plain number there: "240"
// gives 240. Calendar rows give 0, which must not be used as a divisor.
int MinutesOf(const PeriodRow& row) {
  if (!row.Intraday) return 0;
  int minutes = 0;
  std::from_chars(row.Code.data(), row.Code.data() + row.Code.size(), minutes);
  return minutes;
}

// A history of `from` converts to `to` when `to` comes later in the table and,
// for two intraday periods, is a whole multiple of it; every intraday period
// converts to the four calendar periods, and a calendar period to the later ones.
bool Divides(const PeriodRow& from, const PeriodRow& to) {
  // From 15 minutes, 20 leaves a remainder of 5 and is refused, while 30 leaves 0 and is accepted.
  // Testing both rows for Intraday first keeps the divisor from being 0.
  if (from.Intraday && to.Intraday) return MinutesOf(to) % MinutesOf(from) == 0;
  return true;
}

bool TimeGridAt(const Chart& chart, const PeriodRow* row, int candle) {
  if (candle == chart.FirstTestCandle()) return true;
  if (!row) return false;
  if (!chart.HasCandle(candle)) return false;
  // Candle 1 has to return here, before candle - 1 is read below, since element 0 holds no candle.
  if (row->Grid == G::EveryCandle || candle == 1) return true;
  const TCandleRec& c = chart.Candle(candle);
  const TCandleRec& previous = chart.Candle(candle - 1);
  switch (row->Grid) {
    case G::NewHour:
      // Comparing with the previous candle puts the line on the first candle of an hour even when
      // none is stamped on the full hour, as with 10:55 followed by 11:05.
      return DecodeTime(c.Time).Hour != DecodeTime(previous.Time).Hour;
    case G::NewDay:
      return DecodeDate(c.Date).Day != DecodeDate(previous.Date).Day;
    case G::Monday:
      return DayOfWeek(c.Date) == 2;
    case G::FirstWeekOfMonth: {
      // Weeks run Monday to Sunday and belong to the month of their Thursday;
      // week 1 is the one whose Thursday is among the month's first seven days.
      const int fromMonday = (DayOfWeek(c.Date) + 5) % 7;
      return DecodeDate(c.Date - fromMonday + 3).Day <= 7;
    }
    case G::January:
      return DecodeDate(c.Date).Month == 1;
    case G::EveryCandle:
      // Not reached, since this rule has returned above; the case keeps the switch covering all
      // the enumerators.
      break;
  }
  return true;
}

}  // namespace

const std::vector<PeriodRow>& PeriodTable() {
  // Larger periods must stay below smaller ones, as PeriodMultiples looks only at later rows. A
  // row added or removed also has to be matched in PeriodCount.
  static const std::vector<PeriodRow> table = {
      {"1", "1 мин", 1, 1, true, "5", "1", G::EveryCandle},
      {"2", "2 мин", 1, 1, true, "7", "1", G::EveryCandle},
      {"3", "3 мин", 1, 1, true, "8", "2", G::NewHour},
      {"4", "4 мин", 1, 1, true, "9", "2", G::NewHour},
      {"5", "5 мин", 1, 1, true, "10", "3", G::NewHour},
      {"6", "6 мин", 1, 1, true, "11", "3", G::NewHour},
      {"10", "10 мин", 1, 5, true, "15", "3", G::NewHour},
      {"12", "12 мин", 1, 5, true, "16", "3", G::NewHour},
      {"15", "15 мин", 1, 5, true, "18", "4", G::NewHour},
      {"20", "20 мин", 1, 5, true, "20", "4", G::NewHour},
      {"30", "30 мин", 1, 10, true, "25", "4", G::NewHour},
      {"60", "1 час", 1, 10, true, "30", "5", G::NewDay},
      {"120", "2 часа", 1, 10, true, "40", "7", G::NewDay},
      {"180", "3 часа", 1, 10, true, "50", "10", G::NewDay},
      {"240", "4 часа", 1, 10, true, "60", "12", G::NewDay},
      {"360", "6 часов", 5, 50, true, "70", "14", G::NewDay},
      {"480", "8 часов", 5, 50, true, "80", "16", G::NewDay},
      {"720", "12 часов", 10, 100, true, "100", "18", G::NewDay},
      {"D", "день", 10, 100, false, "150", "20", G::Monday},
      {"W", "неделя", 10, 100, false, "300", "50", G::FirstWeekOfMonth},
      {"M", "месяц", 50, 200, false, "500", "70", G::January},
      {"Y", "год", 100, 500, false, "1000", "100", G::EveryCandle},
  };
  return table;
}

const PeriodRow* FindPeriod(std::string_view period) {
  for (const PeriodRow& row : PeriodTable())
    if (row.Code == period || row.Name == period) return &row;
  return nullptr;
}

std::string PeriodCode(std::string_view period) {
  const PeriodRow* row = FindPeriod(period);
  return row ? std::string(row->Code) : std::string();
}

std::string PeriodName(std::string_view period) {
  const PeriodRow* row = FindPeriod(period);
  return row ? std::string(row->Name) : std::string();
}

int PeriodGridStep(std::string_view period, std::string_view currency) {
  const PeriodRow* row = FindPeriod(period);
  if (!row) return 0;
  return currency == "USD/JPY" ? row->GridStepJpy : row->GridStep;
}

bool PeriodIsIntraday(std::string_view period) {
  const PeriodRow* row = FindPeriod(period);
  return row && row->Intraday;
}

int PeriodMinutes(std::string_view period) {
  const PeriodRow* row = FindPeriod(period);
  return row ? MinutesOf(*row) : 0;
}

std::vector<std::string> PeriodMultiples(std::string_view period) {
  std::vector<std::string> names;
  const PeriodRow* from = FindPeriod(period);
  if (!from) return names;
  names.emplace_back(from->Name);
  // The row pointer walks the vector's contiguous storage, so from + 1 is the next row; for the
  // last row the loop does not run and the list holds just its own name. For "360" the 8 hours are
  // dropped (480 % 360 = 120), while 12 hours and the four calendar periods follow.
  for (const PeriodRow* to = from + 1; to != PeriodTable().data() + PeriodTable().size(); ++to)
    if (Divides(*from, *to)) names.emplace_back(to->Name);
  return names;
}

std::string PeriodRndVolatility(std::string_view period) {
  const PeriodRow* row = FindPeriod(period);
  return row ? std::string(row->RndVolatility) : std::string();
}

std::string PeriodRndGap(std::string_view period) {
  const PeriodRow* row = FindPeriod(period);
  return row ? std::string(row->RndGap) : std::string();
}

bool PeriodTimeGridLine(const Chart& chart, std::string_view period, int candle) {
  return TimeGridAt(chart, FindPeriod(period), candle);
}

PeriodValue PeriodInfo(std::string_view period, int query, const Chart* chart, int candle) {
  // Queries 4 and 7 are answered before the row lookup because an unknown period still gets a
  // typed answer from them, not the empty value.
  if (query == 4) return PeriodMultiples(period);
  if (query == 7) {
    if (!chart) return {};
    return PeriodTimeGridLine(*chart, period, candle);
  }
  const PeriodRow* row = FindPeriod(period);
  if (!row) return {};
  switch (query) {
    case 0: return std::string(row->Code);
    case 1: return std::string(row->Name);
    case 2: return PeriodGridStep(period, chart ? std::string_view(chart->Currency) : std::string_view());
    case 3: return row->Intraday;
    case 5: return std::string(row->RndVolatility);
    case 6: return std::string(row->RndGap);
    default: return {};
  }
}

}  // namespace volmerix
