/*
 * Pins the arithmetic of rates, points, profits, lots and deposits, first through free functions
 * that take the settings, then through the simulator, which takes currency, account and position
 * from the fixture. Most tests walk a table of inputs and print the input on failure, which
 * identifies the row. Sim() builds a new simulator at each call, so what one call leaves for the
 * next, such as the open lot, the orders and the idle mode, sits in the fixture's state.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TradingFixture.h"
#include "common/Errors.h"
#include "trading/MoneyRules.h"

using namespace volmerix;
using volmerix::testing::TradingFixture;

TEST(MoneyRules, SetSpreadConvertsBetweenSides) {
  ProgramSettings settings;  // EUR 3, GBP 4, JPY 4
  // The first flag names the side the rate is on, the second the side wanted, true being the sell
  // side. 1.57603 plus 4 points is 1.57643, which rounds to 1.5764.
  const struct {
    double rate;
    const char* currency;
    bool ratePriceBid, convertPriceBid;
    double expected;
  } cases[] = {
      {1.5760, "EUR/USD", true, false, 1.5763},   // sell to buy adds the spread
      {1.5763, "EUR/USD", false, true, 1.5760},   // buy to sell takes it off
      {1.57604, "EUR/USD", true, true, 1.57604},  // same side: untouched, not rounded
      {110.25, "USD/JPY", true, false, 110.29},   // spread in hundredths
      {1.5760, "XYZ/USD", true, false, 1.5760},   // no spread outside the table
      {1.57603, "GBP/USD", true, false, 1.5764},  // rounded to four decimals
  };
  for (const auto& c : cases)
    EXPECT_NEAR(SetSpread(c.rate, c.currency, c.ratePriceBid, c.convertPriceBid, settings), c.expected, 1e-12)
        << c.currency << " " << c.rate;
}

TEST(MoneyRules, SpreadsAreReadAtEveryCall) {
  ProgramSettings settings;
  settings.SpreadGBP = "7";
  EXPECT_NEAR(SetSpread(1.5760, "GBP/USD", true, false, settings), 1.5767, 1e-12);
  settings.SpreadGBP = "4x";
  // A text that merely starts with a number is refused as a whole; reading it as 4 would give
  // 1.5764 and hide the bad setting.
  EXPECT_THROW(SetSpread(1.5760, "GBP/USD", true, false, settings), ConversionError);
  // A conversion on the same side reads no setting.
  EXPECT_DOUBLE_EQ(SetSpread(1.5760, "GBP/USD", true, true, settings), 1.5760);
}

// Only a positive spreadLot adds the spread: 1.5760 plus 20 points is 1.5780, and 4 more for a buy
// make 1.5784. Moving by 0 points still rounds, so 1.57606 becomes 1.5761.
TEST(MoneyRules, AddItemsMovesByPointsAndToTheBuySide) {
  ProgramSettings settings;
  const struct {
    double rate;
    int items, spreadLot;
    const char* currency;
    double expected;
  } cases[] = {
      {1.5760, 20, 0, "GBP/USD", 1.5780},      {1.5760, 20, 10000, "GBP/USD", 1.5784},
      {1.5760, 20, -10000, "GBP/USD", 1.5780}, {1.5760, -10, 0, "GBP/USD", 1.5750},
      {110.25, 20, 0, "USD/JPY", 110.45},      {1.57606, 0, 0, "GBP/USD", 1.5761},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(AddItems(c.rate, c.items, c.spreadLot, c.currency, settings), c.expected, 1e-12)
        << c.rate << " " << c.items << " " << c.spreadLot;
}

TEST(MoneyRules, ItemsBetweenRoundsUp) {
  const struct {
    double rate1, rate2;
    bool absItems;
    const char* currency;
    std::int32_t expected;
  } cases[] = {
      {1.57803, 1.5760, false, "GBP/USD", 21},
      {1.5760, 1.57803, false, "GBP/USD", -20},
      {1.5760, 1.57803, true, "GBP/USD", 21},
      {110.303, 110.25, false, "USD/JPY", 6},
      {1.5760, 0, false, "GBP/USD", 15760},  // Rate2 left out: the rate in points
      // Whole differences between stored rates stay whole, whatever the noise.
      {1.5780, 1.5760, false, "GBP/USD", 20},
      {1.5769, 1.5760, false, "GBP/USD", 9},
      {1.5760, 1.5769, true, "GBP/USD", 9},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ItemsBetween(c.rate1, c.rate2, c.absItems, c.currency), c.expected)
        << c.rate1 << " " << c.rate2;
}

// The lot's sign has no effect; gain or loss comes from the sign of the points. Pairs that begin
// with USD earn in the other currency and are divided by the rate: 50 / 1.25 = 40.00, and for the
// yen 10000 * 50 * 0.01 / 110 = 45.45, rounded to cents.
TEST(MoneyRules, ProfitInDollars) {
  const struct {
    double rate;
    std::int32_t lot, points;
    const char* currency;
    double expected;
  } cases[] = {
      {1.5760, 10000, 50, "GBP/USD", 50.00},   {1.5760, -10000, 50, "GBP/USD", 50.00},
      {1.2500, 10000, 50, "USD/CHF", 40.00},   {110.00, 10000, 50, "USD/JPY", 45.45},
      {1.5760, 10000, -33, "EUR/USD", -33.00}, {1.2500, 10000, -37, "USD/CHF", -29.60},
      {1.5760, 0, 50, "GBP/USD", 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Profit(c.rate, c.lot, c.points, c.currency), c.expected, 1e-9)
        << c.currency << " " << c.points;
  // The rate is a divisor only where USD comes first, so a zero rate is an error for USD/CHF and
  // harmless for GBP/USD.
  EXPECT_THROW(Profit(0, 10000, 50, "USD/CHF"), VolmerixError);
  EXPECT_NEAR(Profit(0, 10000, 50, "GBP/USD"), 50.0, 1e-9);
}

// Short names count as well as full pairs, the comparison is case-sensitive, and USD alone is not
// based on itself.
TEST(MoneyRules, USDIsBased) {
  const struct {
    const char* currency;
    bool expected;
  } cases[] = {{"USD/JPY", true},  {"CAD", true},  {"CHF", true}, {"JPY", true},
               {"GBP/USD", false}, {"USD", false}, {"", false},   {"usd/jpy", false}};
  for (const auto& c : cases) EXPECT_EQ(USDIsBased(c.currency), c.expected) << c.currency;
}

// Up to five digits one digit is kept, with six two and with seven three; lots under 1000 are
// lifted to thousands, so 5 gives 5000. The argument has to stay 64 bits wide: cut to 32 bits,
// 50000000000 would turn negative and give 0 instead of the largest lot.
TEST(MoneyRules, TrimLotKeepsLeadingDigits) {
  const struct {
    std::int64_t lot;
    std::int32_t expected;
  } cases[] = {
      {999, 9000},
      {1234, 1000},
      {5, 5000},
      {0, 0},
      {-20000, 0},
      {-5, 0},
      {10000, 10000},
      {99999, 90000},
      {123456, 120000},
      {1234567, 1230000},
      {9999999, 9990000},
      {10000000, 10000000},
      {2147483647, 10000000},
      {50000000000, 10000000},
  };
  for (const auto& c : cases) EXPECT_EQ(TrimLot(c.lot), c.expected) << c.lot;
}

// The short name drops USD from either end, and the full name puts it back on the proper side. A
// cross pair has no USD to drop, and a name that is already full passes unchanged.
TEST(MoneyRules, CurrencyNames) {
  EXPECT_EQ(ShortCurrency("USD/JPY"), "JPY");
  EXPECT_EQ(ShortCurrency("EUR/USD"), "EUR");
  EXPECT_EQ(ShortCurrency("USD/CHF"), "CHF");
  EXPECT_EQ(ShortCurrency("EUR/GBP"), "EUR/GBP");
  EXPECT_EQ(FullCurrency("JPY"), "USD/JPY");
  EXPECT_EQ(FullCurrency("EUR"), "EUR/USD");
  EXPECT_EQ(FullCurrency("CAD"), "USD/CAD");
  EXPECT_EQ(FullCurrency("GBP/USD"), "GBP/USD");
}

// An empty deposit text becomes 1, while zero, a fraction below 1 or a word becomes 1000. Replaced
// tells whether the text was altered.
TEST(MoneyRules, DepositAndLotTextRules) {
  const struct {
    const char* text;
    const char* expected;
    bool replaced;
  } deposits[] = {{"", "1", true},       {"0", "1000", true}, {"abc", "1000", true},
                  {"0.5", "1000", true}, {"1", "1", false},   {"2500", "2500", false}};
  for (const auto& d : deposits) {
    const EditCorrection result = StartAccountChange(d.text);
    EXPECT_EQ(result.Text, d.expected) << d.text;
    EXPECT_EQ(result.Replaced, d.replaced) << d.text;
  }
  EXPECT_DOUBLE_EQ(DepositValue("2500"), 2500);
  EXPECT_DOUBLE_EQ(DepositValue("x"), 1000);

  ProgramSettings settings;
  settings.MinLot = "1000";
  // Only the empty text is replaced here, by the MinLot setting; an entry in the Дх form is kept.
  EXPECT_EQ(LotParamChange("", settings).Text, "1000");
  EXPECT_TRUE(LotParamChange("", settings).Replaced);
  EXPECT_EQ(LotParamChange("Дх5", settings).Text, "Дх5");
  EXPECT_FALSE(LotParamChange("Дх5", settings).Replaced);
}

TEST(MoneyRules, TheLotBoxOffersFiftySixItems) {
  const std::vector<std::string>& items = LotParamItems();
  ASSERT_EQ(items.size(), 56u);
  // The rows are the ends of each run: ten items Дх1 to Дх10, nine in tens up to Дх100, four runs
  // of nine amounts and the closing 10000000, so 10 + 9 + 36 + 1 = 56.
  const struct {
    size_t Index;
    const char* Item;
  } cases[] = {{0, "Дх1"},      {9, "Дх10"},      {10, "Дх20"},      {18, "Дх100"},      {19, "1000"},
               {27, "9000"},    {28, "10000"},    {36, "90000"},     {37, "100000"},     {45, "900000"},
               {46, "1000000"}, {54, "9000000"},  {55, "10000000"}};
  for (const auto& c : cases) EXPECT_EQ(items[c.Index], c.Item) << c.Index;
  // Every item is distinct, and the amounts grow.
  EXPECT_EQ(std::set<std::string>(items.begin(), items.end()).size(), items.size());
  // Amounts begin at index 19, so the first pair compared is 19 and 20; std::stoi would throw on
  // the Дх items before them.
  for (size_t i = 20; i < items.size(); ++i) EXPECT_LT(std::stoi(items[i - 1]), std::stoi(items[i])) << items[i];
}

// --- LotValid, on the chart's account and position ---

class LotValidTest : public TradingFixture {};

// The account allows 10000 of lot per dollar, less the open lot on the same side or plus it on the
// other: 3 dollars give 30000, then 10000 or 50000 against an open 20000. 300000 dollars come to
// 3000000000, beyond 32 bits, and the smallest 32-bit lot has no positive counterpart there, so
// both rows need wider arithmetic.
TEST_F(LotValidTest, AllowedLots) {
  const struct {
    double account;
    std::int32_t openLot;
    std::int32_t lot;
    std::int32_t expected;
  } cases[] = {
      {1000, 0, 255, 10000},            // the minimal lot
      {1000, 0, -25000, -20000},        // cut to its leading digit
      {1000, 0, 0, 0},                  // LotValid(0) while the account suffices
      {1000, 0, 5000, 10000},           // raised to the minimal lot
      {1000, 0, 50000000, 10000000},    // never above the largest lot
      {300000, 0, 10000000, 10000000},  // 300,000 dollars allow the largest lot
      {3, 0, 50000, 30000},             // the account's lot: 3 * 10000
      {3, 20000, 50000, 10000},         // same side: the open lot is taken off
      {3, -20000, 80000, 50000},        // other side: the open lot is added
      {1000, 0, -2147483647 - 1, -10000000},
  };
  for (const auto& c : cases) {
    // Each row starts from a fresh state, so an open lot or idle mode cannot carry over.
    state = TradingState{};
    state.Statistics.Account = c.account;
    state.Position.OpenLot = c.openLot;
    EXPECT_EQ(Sim().LotValid(c.lot), c.expected) << c.account << " " << c.openLot << " " << c.lot;
    EXPECT_FALSE(state.IdleMode);
  }
}

TEST_F(LotValidTest, TooSmallAccountEntersIdleModeOnce) {
  // The order gives idle mode something to remove. With an empty book the removal line is not
  // written, and the message stands alone as in the next test.
  ASSERT_TRUE(Sim().SetOrder(0, 10000));
  Deal(20000, 1.5764);
  const int tradesBefore = chart.TradeCount;
  ASSERT_EQ(tradesBefore, 1);
  state.Statistics.Account = 0.5;  // accountLot 5000 - 20000 < 10000

  EXPECT_EQ(Sim().LotValid(30000), 0);
  EXPECT_TRUE(state.IdleMode);
  EXPECT_EQ(state.Position.OpenLot, 0);
  EXPECT_EQ(chart.TradeCount, 0);  // the open segment went silently
  EXPECT_TRUE(state.Orders.Empty());
  const size_t n = LogLines().size();
  ASSERT_GE(n, 2u);
  EXPECT_EQ(LogLines()[n - 2], Stamp(1) + "СНЯТЬ ВСЕ ОРДЕРА");
  EXPECT_EQ(LogLines()[n - 1],
            "Текущий счет слишком мал для работы минимальным лотом (10000) - включен холостой ход...");

  // Once idle, both calls give up at once: a lot of 0 and a refused order.
  EXPECT_EQ(Sim().LotValid(255), 0);
  EXPECT_FALSE(Sim().SetOrder(0, 10000));
  EXPECT_EQ(LogLines().size(), n);  // nothing more is written while idle
}

TEST_F(LotValidTest, IdleMessageNotRepeatedAfterItself) {
  state.Statistics.Account = 0.5;
  EXPECT_EQ(Sim().LotValid(255), 0);
  ASSERT_EQ(LogLines().size(), 1u);
  // With the flag cleared and the account still too small, the next call enters idle mode again,
  // but the log already ends with this very message.
  state.IdleMode = false;  // e.g. a reset in between, with no other line written
  EXPECT_EQ(Sim().LotValid(255), 0);
  EXPECT_EQ(LogLines().size(), 1u);
  EXPECT_TRUE(state.IdleMode);
}

TEST_F(LotValidTest, MinLotThatIsNoNumberThrows) {
  settings.MinLot = "ten";
  EXPECT_THROW(Sim().LotValid(255), ConversionError);
}

// The minimal lot and the spreads are read once per text: a changed text
// counts from the next call, a bad one fails on every call, also after a
// good one was read.
TEST_F(LotValidTest, ChangedSettingTextsCountFromTheNextCall) {
  settings.MinLot = "1000";
  EXPECT_EQ(Sim().LotValid(255), 1000);
  settings.MinLot = "2000";
  EXPECT_EQ(Sim().LotValid(255), 2000);
  settings.MinLot = "ten";
  EXPECT_THROW(Sim().LotValid(255), ConversionError);
  // The repeat shows that a failed read leaves nothing behind; otherwise this call could answer
  // with the earlier 2000.
  EXPECT_THROW(Sim().LotValid(255), ConversionError);
  settings.MinLot = "2000";
  EXPECT_EQ(Sim().LotValid(255), 2000);
  settings.SpreadEUR = "3";
  EXPECT_NEAR(Sim().SetSpread(1.5760, "EUR/USD"), 1.5763, 1e-12);
  settings.SpreadEUR = "5";
  EXPECT_NEAR(Sim().SetSpread(1.5760, "EUR/USD"), 1.5765, 1e-12);
  settings.SpreadEUR = "x";
  EXPECT_THROW(Sim().SetSpread(1.5760, "EUR/USD"), ConversionError);
  EXPECT_THROW(Sim().SetSpread(1.5760, "EUR/USD"), ConversionError);
}

// Without a currency argument these calls use the chart's, so the same call changes its point size
// once the chart turns to USD/JPY: 5.3 points of 0.01 round up to 6. SetSpread without flags goes
// from the sell to the buy side.
TEST_F(LotValidTest, ChartCurrencyOperations) {
  EXPECT_NEAR(Sim().AddItems(1.5760, 20, 10000), 1.5784, 1e-12);
  EXPECT_EQ(Sim().ItemsBetween(1.57803, 1.5760), 21);
  EXPECT_NEAR(Sim().SetSpread(1.5760), 1.5764, 1e-12);
  EXPECT_NEAR(Sim().SetSpread(1.5760, "EUR/USD"), 1.5763, 1e-12);
  EXPECT_EQ(Sim().FormatRate(1.57601), "1.5760");
  EXPECT_EQ(Sim().FormatRate(110.2549, "USD/JPY"), "110.25");
  chart.Currency = "USD/JPY";
  EXPECT_EQ(Sim().FormatRate(110.2549), "110.25");
  EXPECT_EQ(Sim().ItemsBetween(110.303, 110.25), 6);
}
