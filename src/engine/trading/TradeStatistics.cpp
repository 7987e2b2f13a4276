/*
 * Keeps the running results of a chart's trading in one record, in points and in dollars. The
 * point step counts a full close and updates sums, averages and streaks; the money step then
 * derives dollar totals, ratios and drawdowns. The point step has to come first for a full close,
 * because the money step reads the net points it leaves.
 */
#include "trading/TradeStatistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Rounding.h"

namespace volmerix {

namespace {

using Wide = __int128;

// Round (up to the next whole number) of num / den, den > 0, in whole
// numbers: the same quotient in doubles can land a hair above a whole value
// (5/100 * 3 * 20 - 5/100 * 2 * 10 is 2.0000000000000004) and go up past it.
std::int64_t RoundQuotient(Wide num, Wide den) {
  Wide q = num / den;
  // Division cuts toward zero, which is already upward for a negative quotient, so only a positive
  // remainder adds one: 7/2 gives 4, -7/2 gives -3.
  if (num % den != 0 && num > 0) ++q;
  constexpr Wide top = std::numeric_limits<std::int64_t>::max();
  constexpr Wide bottom = std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::clamp(q, bottom, top));
}

void CountWin(TStatisticsRec& s, std::int64_t c) {
  ++s.Won;
  s.GrossProfitPoints += c;
  s.AvgWinPoints = RoundQuotient(s.GrossProfitPoints, s.Won);
  s.MaxWinPoints = std::max(s.MaxWinPoints, c);
  ++s.WinStreak;
  s.LossStreak = 0;
  s.MaxWinStreak = std::max(s.MaxWinStreak, s.WinStreak);
}

void CountLoss(TStatisticsRec& s, std::int64_t c) {
  ++s.Lost;
  // c is negative here, so it is negated to keep loss figures positive.
  s.GrossLossPoints += -c;
  s.AvgLossPoints = RoundQuotient(s.GrossLossPoints, s.Lost);
  s.MaxLossPoints = std::max(s.MaxLossPoints, -c);
  ++s.LossStreak;
  s.WinStreak = 0;
  s.MaxLossStreak = std::max(s.MaxLossStreak, s.LossStreak);
}

}  // namespace

void UpdatePointStats(TStatisticsRec& s, std::int64_t c) {
  ++s.Trades;
  s.NetPoints += c;
  // A close of 0 points counts as a trade but is neither won nor lost, and leaves both streaks
  // running.
  if (c > 0) CountWin(s, c);
  if (c < 0) CountLoss(s, c);
  s.Excess = s.Won - s.Lost;
  // Trades / 100 * Won * AvgWin - Trades / 100 * Lost * AvgLoss, exactly.
  const Wide balance = Wide{s.Won} * s.AvgWinPoints - Wide{s.Lost} * s.AvgLossPoints;
  // The averages must already include this close, so the win or loss is counted first.
  s.ExpectationPoints = RoundQuotient(Wide{s.Trades} * balance, 100);
}

void UpdateMoneyStats(TStatisticsRec& s, std::int64_t c, double m) {
  // The points choose the branch, not the dollars; a deal with both at 0 adds nothing to the
  // profit.
  if (c < 0) {
    s.GrossLoss = SimpleRoundTo(std::fabs(m) + s.GrossLoss, -2);
    s.GrossLossPct = SimpleRoundTo(s.GrossLoss / s.DepositUnit, -2);
    if (std::fabs(m) > s.MaxLoss) s.MaxLoss = SimpleRoundTo(std::fabs(m), -2);
  } else {
    s.GrossProfit = SimpleRoundTo(s.GrossProfit + m, -2);
    s.GrossProfitPct = SimpleRoundTo(s.GrossProfit / s.DepositUnit, -2);
    if (m > s.MaxWin) s.MaxWin = SimpleRoundTo(m, -2);
  }
  s.NetProfit = RoundMoney(s.GrossProfit - s.GrossLoss);
  s.NetProfitPct = RoundMoney(s.NetProfit / s.DepositUnit);
  // Until there is a loss to divide by, both factors keep their earlier values.
  if (s.GrossLoss > 0) {
    s.ProfitFactor = SimpleRoundTo(s.GrossProfit / s.GrossLoss, -2);
    s.AdjustedProfitFactor = SimpleRoundTo((s.GrossProfit - s.MaxWin) / s.GrossLoss, -2);
  }
  if (s.PeakPoints < s.NetPoints)
    s.PeakPoints = s.NetPoints;
  else if (s.PeakPoints - s.NetPoints > s.DrawdownPoints)
    s.DrawdownPoints = s.PeakPoints - s.NetPoints;
  if (s.Account > s.AccountPeak)
    s.AccountPeak = s.Account;
  else if (s.AccountPeak - s.Account > s.Drawdown)
    s.Drawdown = SimpleRoundTo(s.AccountPeak - s.Account, -2);
  s.DrawdownPct = RoundMoney(static_cast<double>(s.DrawdownPoints) / s.DepositUnit);
  // A net loss gives 0, not a negative factor.
  if (s.Drawdown > 0) s.RecoveryFactor = std::max(0.0, SimpleRoundTo(s.NetProfit / s.Drawdown, -2));
}

}  // namespace volmerix
