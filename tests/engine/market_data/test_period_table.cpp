/*
 * Checks the table of chart periods through PeriodInfo, whose second argument picks the property
 * and whose answer is a variant. A period may be given by its code or by its Russian name. The As
 * helper unpacks the expected alternative, so an answer of another type fails the test too. The
 * grid queries also take a chart, and the time grid a candle number counted from 1, so those tests
 * build small charts first.
 */
#include <gtest/gtest.h>

#include "MarketFixtures.h"
#include "market_data/PeriodTable.h"

using namespace volmerix;
using volmerix::testing::At;
using volmerix::testing::Bar;
using volmerix::testing::MakeChart;

namespace {

// std::get throws std::bad_variant_access when the answer holds another alternative, so monostate
// answers are checked with holds_alternative instead.
template <class T>
T As(const PeriodValue& v) {
  return std::get<T>(v);
}

}  // namespace

TEST(PeriodTable, CodesAndNamesMatchExactly) {
  EXPECT_EQ(As<std::string>(PeriodInfo("D", 1)), "день");
  EXPECT_EQ(As<std::string>(PeriodInfo("день", 1)), "день");
  // Case counts: neither a lower-case code nor an upper-case name is found, and the answer is then
  // monostate.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(PeriodInfo("d", 1)));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(PeriodInfo("ДЕНЬ", 1)));
  EXPECT_EQ(As<std::string>(PeriodInfo("6", 0)), "6");
  EXPECT_EQ(As<std::string>(PeriodInfo("6 часов", 0)), "360");
  EXPECT_EQ(As<std::string>(PeriodInfo("неделя", 0)), "W");
  EXPECT_EQ(PeriodName("7"), "");
  EXPECT_EQ(PeriodTable().size(), static_cast<size_t>(PeriodCount));
}

TEST(PeriodTable, ScalarQueries) {
  const struct {
    const char* period;
    bool intraday;
    int minutes;
    const char* volatility;
    const char* gap;
  } cases[] = {
      {"1", true, 1, "5", "1"},          {"10 мин", true, 10, "15", "3"}, {"1 час", true, 60, "30", "5"},
      {"720", true, 720, "100", "18"},   {"день", false, 0, "150", "20"}, {"W", false, 0, "300", "50"},
      {"год", false, 0, "1000", "100"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(As<bool>(PeriodInfo(c.period, 3)), c.intraday) << c.period;
    EXPECT_EQ(PeriodMinutes(c.period), c.minutes) << c.period;
    EXPECT_EQ(As<std::string>(PeriodInfo(c.period, 5)), c.volatility) << c.period;
    EXPECT_EQ(As<std::string>(PeriodInfo(c.period, 6)), c.gap) << c.period;
  }
  EXPECT_TRUE(std::holds_alternative<std::monostate>(PeriodInfo("x", 3)));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(PeriodInfo("D", 8)));
}

// The step depends on the pair as well as the period: a month gives 50 for GBP/USD but 200 for
// USD/JPY. The chart may be left out, as for the year below.
TEST(PeriodTable, GridStepFollowsTheChartsPair) {
  Chart gbp = MakeChart({}, "GBP/USD");
  Chart jpy = MakeChart({}, "USD/JPY");
  EXPECT_EQ(As<int>(PeriodInfo("месяц", 2, &gbp)), 50);
  EXPECT_EQ(As<int>(PeriodInfo("месяц", 2, &jpy)), 200);
  EXPECT_EQ(As<int>(PeriodInfo("10", 2, &jpy)), 5);
  EXPECT_EQ(As<int>(PeriodInfo("6 часов", 2, &gbp)), 5);
  EXPECT_EQ(As<int>(PeriodInfo("год", 2)), 100);
}

TEST(PeriodTable, LargerPeriodsAPeriodDivides) {
  using L = std::vector<std::string>;
  // The minute periods compared with this tail below (2, 3, 4 and 12) divide 60, so they divide
  // each of these hours too.
  const L hoursAndCalendar = {"1 час",   "2 часа",   "3 часа", "4 часа", "6 часов", "8 часов",
                              "12 часов", "день", "неделя", "месяц",  "год"};
  auto with = [&](L head) {
    head.insert(head.end(), hoursAndCalendar.begin(), hoursAndCalendar.end());
    return head;
  };
  // Each list starts with the period itself. For 4 minutes, 12 and 20 follow as multiples, while
  // 30 is left out because 30 / 4 is not whole.
  EXPECT_EQ(As<L>(PeriodInfo("4 мин", 4)), with({"4 мин", "12 мин", "20 мин"}));
  EXPECT_EQ(As<L>(PeriodInfo("2", 4)), with({"2 мин", "4 мин", "6 мин", "10 мин", "12 мин", "20 мин", "30 мин"}));
  EXPECT_EQ(As<L>(PeriodInfo("3", 4)), with({"3 мин", "6 мин", "12 мин", "15 мин", "30 мин"}));
  EXPECT_EQ(As<L>(PeriodInfo("12", 4)), with({"12 мин"}));
  EXPECT_EQ(As<L>(PeriodInfo("1 час", 4)), hoursAndCalendar);
  EXPECT_EQ(As<L>(PeriodInfo("180", 4)), (L{"3 часа", "6 часов", "12 часов", "день", "неделя", "месяц", "год"}));
  EXPECT_EQ(As<L>(PeriodInfo("240", 4)), (L{"4 часа", "8 часов", "12 часов", "день", "неделя", "месяц", "год"}));
  EXPECT_EQ(As<L>(PeriodInfo("480", 4)), (L{"8 часов", "день", "неделя", "месяц", "год"}));
  EXPECT_EQ(As<L>(PeriodInfo("W", 4)), (L{"неделя", "месяц", "год"}));
  EXPECT_EQ(As<L>(PeriodInfo("год", 4)), (L{"год"}));
  EXPECT_EQ(As<L>(PeriodInfo("1", 4)).size(), 22u);
  // For this property an unknown period gives an empty list, not monostate.
  EXPECT_TRUE(As<L>(PeriodInfo("d", 4)).empty());
}

TEST(PeriodTable, TimeGridOnADailyChartMarksMondaysAndTheFirstTestCandle) {
  std::vector<TCandleRec> days;
  for (int d = 1; d <= 14; ++d) days.push_back(At(Bar(1, 1, 1, 1), 2007, 1, d));  // 1 January 2007 is a Monday
  Chart chart = MakeChart(days);
  // Candle c is dated January c, so candle 8 is a Monday. Candle 3 is a Wednesday and gets its
  // line only as the first test candle.
  chart.Profile.MinCandle = "3";
  for (int c = 2; c <= 14; ++c) {
    const bool monday = c == 1 || c == 8;
    EXPECT_EQ(As<bool>(PeriodInfo("день", 7, &chart, c)), monday || c == 3) << c;
  }
  EXPECT_TRUE(PeriodTimeGridLine(chart, "нет такого", 3));
  EXPECT_FALSE(PeriodTimeGridLine(chart, "нет такого", 4));
}

TEST(PeriodTable, TimeGridOfIntradayWeeklyAndMonthlyCharts) {
  // Five-minute candles: a line where the hour changes.
  std::vector<TCandleRec> minutes;
  // Candle 1 is 09:50. With k = 2 the minutes add up to 60, so the hour becomes 10 and the minute
  // 0, which is candle 3.
  for (int k = 0; k < 30; ++k) minutes.push_back(At(Bar(1, 1, 1, 1), 2007, 1, 2, 9 + (50 + 5 * k) / 60, (50 + 5 * k) % 60));
  Chart fives = MakeChart(minutes);
  fives.Profile.MinCandle = "1";
  EXPECT_FALSE(PeriodTimeGridLine(fives, "5 мин", 2));  // 09:55
  EXPECT_TRUE(PeriodTimeGridLine(fives, "5 мин", 3));   // 10:00
  EXPECT_FALSE(PeriodTimeGridLine(fives, "5 мин", 4));

  // Weekly candles dated by their Friday: week 1 of a month holds its first Thursday.
  const struct { int y, m, d; bool first; } fridays[] = {
      {2007, 1, 5, true},  {2007, 1, 12, false}, {2007, 2, 2, true},  {2007, 2, 9, false},
      {2007, 3, 2, true},  {2007, 8, 3, true},   {2007, 11, 2, true}, {2007, 6, 1, false},  // Thursday 31 May
      {2007, 6, 8, true},
  };
  std::vector<TCandleRec> weeks;
  // This extra candle shifts the list: fridays[i] is candle i + 2, clear of the first test candle,
  // which would get a line whatever its date.
  weeks.push_back(At(Bar(1, 1, 1, 1), 2006, 12, 29));
  for (const auto& f : fridays) weeks.push_back(At(Bar(1, 1, 1, 1), f.y, f.m, f.d));
  Chart weekly = MakeChart(weeks);
  weekly.Profile.MinCandle = "1";
  for (size_t i = 0; i < std::size(fridays); ++i)
    EXPECT_EQ(PeriodTimeGridLine(weekly, "неделя", static_cast<int>(i) + 2), fridays[i].first)
        << fridays[i].m << "/" << fridays[i].d;

  // Monthly candles get a line where the year changes: January 2007 is candle 3.
  Chart monthly = MakeChart({At(Bar(1, 1, 1, 1), 2006, 11, 30), At(Bar(1, 1, 1, 1), 2006, 12, 29),
                             At(Bar(1, 1, 1, 1), 2007, 1, 31), At(Bar(1, 1, 1, 1), 2007, 2, 28)});
  EXPECT_FALSE(PeriodTimeGridLine(monthly, "месяц", 2));
  EXPECT_TRUE(PeriodTimeGridLine(monthly, "месяц", 3));
  EXPECT_FALSE(PeriodTimeGridLine(monthly, "месяц", 4));
}
