/*
 * Checks the CSV export of trade segments from the single fields up to the bytes of the written
 * file. The helpers build a small daily chart and append segments to it. TradeExportLines turns
 * such a chart into header lines and one line per segment, and WriteTradeExport puts the same
 * content on disk in code page 1251. The position lot and the current time are passed in, so the
 * expected text is fixed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Cp1251.h"
#include "common/DateTime.h"
#include "common/NumberFormat.h"
#include "reports/TradeExport.h"

using namespace volmerix;

namespace {

// An exit candle of 0 stands for a segment that is still open.
TTradeRec Segment(double entryCandle, double entryRate, double exitCandle, double exitRate, double points) {
  TTradeRec trade;
  trade.EntryCandle = entryCandle;
  trade.EntryRate = entryRate;
  trade.ExitCandle = exitCandle;
  trade.ExitRate = exitRate;
  trade.Points = points;
  return trade;
}

// A daily GBP/USD chart of five candles from 02.01.2007, closes 1.50, 1.51, ...
Chart DailyChart() {
  Chart chart;
  chart.Currency = "GBP/USD";
  chart.HistoryPeriod = chart.Period = "день";
  // Candle n is dated 1 + n January, so candle 1 is 02.01.2007 and candle 3 is 04.01.2007. The
  // expected export dates rest on this.
  for (int n = 1; n <= 5; ++n) {
    TCandleRec candle;
    candle.Date = EncodeDate(2007, 1, 1 + n);
    candle.Open = candle.High = candle.Low = candle.Close = 1.5 + 0.01 * (n - 1);
    chart.Candles.push_back(candle);
  }
  chart.CandleCount = 5;
  chart.Num = 5;
  return chart;
}

void AddTrade(Chart& chart, const TTradeRec& trade) {
  chart.Trades.push_back(trade);
  // Element 0 is not a trade, so the count is one less than the size and has to follow each added
  // segment.
  chart.TradeCount = static_cast<int>(chart.Trades.size()) - 1;
}

}  // namespace

TEST(TradeExport, PositionAndGainOfSegments) {
  // The direction is derived, not stored. With Points at 0 or above, a rising price means long and
  // a falling one short; Points below 0 turn this round. The gain is the relative price change
  // times the position: 1.5000 / 1.5150 - 1 = -0.0099, which a short receives as 0.0099.
  const struct { double entry, exit, points; int position; const char* gain; } cases[] = {
      {1.5000, 1.5150, 150, 1, "0.01"},     // long that won
      {1.5150, 1.5000, 150, -1, "0.0099"},  // short that won
      {1.5150, 1.5000, -150, 1, "-0.0099"}, // long that lost: the price fell, Points below 0
      {1.5000, 1.5150, -150, -1, "-0.01"},  // short that lost
      {1.5000, 1.5150, 0, 1, "0.01"},       // ended by an addition, a partial close or a reversal
      {1.5000, 1.5000, 0, 1, "0"},
  };
  for (const auto& c : cases) {
    SegmentFields fields = ComputeSegmentFields(Segment(1, c.entry, 2, c.exit, c.points));
    EXPECT_EQ(fields.Position, c.position) << c.entry << " " << c.exit << " " << c.points;
    EXPECT_EQ(FloatToStr(fields.Gain), c.gain) << c.entry << " " << c.exit << " " << c.points;
  }
}

TEST(TradeExport, NegativeGainsRoundOneStepDown) {
  // With an entry rate of 1, the relative change is the unrounded gain. Gains keep four decimals,
  // so 0.00005 becomes 0.0001 and 0.00004 becomes 0.
  const struct { double relative; const char* gain; } cases[] = {
      {-0.00023, "-0.0002"}, {-0.00027, "-0.0003"}, {-0.00012, "0"}, {-0.00001, "0"}, {0.00004, "0"},
      {0.00005, "0.0001"},   {0.00023, "0.0002"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToStr(SegmentGain(1.0, 1.0 + c.relative, 1)), c.gain) << c.relative;
  EXPECT_EQ(SegmentGain(0, 1.5, 1), 0);  // no entry rate: no division by zero
}

TEST(TradeExport, StrategyTickerAndFileName) {
  // A comma separates the fields of the export, so one inside the title has to be replaced, here
  // by a semicolon.
  EXPECT_EQ(ExportStrategy("  Trend 1.2, fast  "), "Trend 1_2; fast");
  EXPECT_EQ(ExportStrategy("A very long title, v.1.5 of it"), "A very long title; v");  // cut to 20 first
  // The cut counts characters, not UTF-8 bytes: twenty Cyrillic letters, spaces and signs remain.
  EXPECT_EQ(ExportStrategy("Пробой канала, версия 2.1"), "Пробой канала; верси");
  EXPECT_EQ(ExportTicker("GBP/USD", "D"), "GBP/USD_D");
  // The slash that the ticker keeps would act as a directory separator in a file name, so it
  // becomes an underscore.
  EXPECT_EQ(ExportFileName("GBP/USD", "D"), "QOR_GBP_USD[D].csv");
  EXPECT_EQ(ExportFileName("USD/JPY", "60"), "QOR_USD_JPY[60].csv");
  EXPECT_EQ(OfferedExportFileName(DailyChart()), "QOR_GBP_USD[D].csv");
  EXPECT_EQ(ExportDate(EncodeDate(2007, 1, 2)), "20070102");
  EXPECT_EQ(ExportDate(EncodeDate(2024, 11, 30)), "20241130");
}

TEST(TradeExport, WholeFileIn1251WithCrLf) {
  Chart chart = DailyChart();
  AddTrade(chart, Segment(1, 1.5000, 3, 1.5150, 150));
  AddTrade(chart, Segment(3, 1.5150, 4, 1.5000, 150));
  const double now = EncodeDate(2026, 12, 23) + EncodeTime(11, 5, 9);
  const std::string dir = (std::filesystem::temp_directory_path() / "volmerix_trade_export").string();
  // Removes what an interrupted earlier run may have left. The directory is deleted again before
  // the checks, so a failing check leaves nothing behind.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/" + ExportFileName(chart.Currency, "D");
  WriteTradeExport(path, chart, "Тренд 1.2, быстрый", 0, now);
  const std::string bytes = ReadFileBytes(path);
  std::filesystem::remove_all(dir);

  const std::string expected =
      "; The file is created 23.12.2026 11:05:09 with the Volmerix Export to .CSV function\r\n" +
      std::string(TradeExportCredit) + "\r\n" +
      ";%A=QOR\r\n"
      ";%S=Тренд 1_2; быстрый\r\n"
      ";%T=GBP/USD_D\r\n"
      ";%P=день\r\n"
      "<Strategy>,<Ticker>,<Position>,<EnterDate>,<ExitDate>,<Gain>\r\n"
      "Тренд 1_2; быстрый,GBP/USD_D,1,20070102,20070104,0.01\r\n"
      "Тренд 1_2; быстрый,GBP/USD_D,-1,20070104,20070105,0.0099\r\n";
  EXPECT_EQ(bytes, Utf8ToCp1251(expected));
  // Compares with literal 1251 bytes, so a fault in Utf8ToCp1251 that affects both sides of the
  // check above still shows.
  EXPECT_NE(bytes.find("\xD2\xF0\xE5\xED\xE4"), std::string::npos);  // "Тренд" in 1251
  EXPECT_EQ(TradeExportCredit.substr(0, 2), "; ");
}

TEST(TradeExport, OpenLastSegmentEndsAtTheCurrentCandle) {
  for (std::int32_t lot : {10000, -10000}) {
    Chart chart = DailyChart();
    chart.Num = 4;  // close 1.53
    // The open segment has no exit and 0 points, so the current candle supplies the date and
    // close, and the sign of the lot decides the direction.
    AddTrade(chart, Segment(2, 1.5100, 0, 0, 0));
    const auto lines = TradeExportLines(chart, "T", lot, 0);
    // Seven header lines come before the segments, so the only trade is lines[7].
    ASSERT_EQ(lines.size(), 8u);
    // (1.53 / 1.51 - 1) = 0.013245...: a long earned it, a short lost it.
    EXPECT_EQ(lines[7], lot > 0 ? "T,GBP/USD_D,1,20070103,20070105,0.0132" : "T,GBP/USD_D,-1,20070103,20070105,-0.0132");
  }
}

TEST(TradeExport, SegmentsWithoutCandlesStillExport) {
  Chart chart;  // the report replay can leave segments on a chart without history
  chart.Currency = "EUR/USD";
  chart.Period = "1 час";
  AddTrade(chart, Segment(0, 1.0850, 1, 1.0900, 50));
  const auto lines = TradeExportLines(chart, "", 0, 0);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], ";%T=EUR/USD_60");
  // With no candle to take a date from, the date value is 0, which is written as 30.12.1899. The
  // gain needs only the rates: 1.0900 / 1.0850 - 1 = 0.0046. The empty title leaves the first
  // field empty.
  EXPECT_EQ(lines[7], ",EUR/USD_60,1,18991230,18991230,0.0046");
}
