#pragma once

#include <string>
#include <string_view>

#include "market_data/Chart.h"

// Candle values, candle codes, signals and level tests: the engine behind the
// script function Get and behind every candle value the chart reads.
//
// A candle code is a number 0..127 made of four classes measured against the
// recent candles: bit 6 is set for a white candle; bits 4-5 hold the body class
// (for a black candle 3 minus it); bits 2-3 the upper shadow class; bits 0-1
// three minus the lower shadow class. Classes: absent 0, small 1, average 2,
// large 3. A white candle never has an absent body, so 64..79 never occur.
//
// Every function here reads only the chart it is given (its candles, Num,
// CandleCount, Currency and profile), so several charts can be coded at once
// from different threads.
namespace volmerix {

// What a request that cannot be served returns; trading systems test for it.
inline constexpr double InvalidValue = -255;

// Selectors of Get (the script constants).
enum CandleParam : int {
  ParamDate = 1,
  ParamTime = 2,
  ParamOpen = 3,
  ParamHigh = 4,
  ParamLow = 5,
  ParamClose = 6,
  ParamVolume = 7,
  ParamCode = 8,
  ParamType = 9,
  ParamBody = 10,
  ParamShadowUp = 11,
  ParamShadowDown = 12,
  ParamSignal = 13,
  ParamLevel = 16,
};

// The four thresholds (per cent of the unit), the number N of candles the unit
// is measured over and the measuring mode: 0 the mean of the elements of the N
// candles, 1 the largest element, 2 the mean range of the N candles.
struct CodingSettings {
  double Absent = 20;
  int Small = 50;
  int Average = 80;
  int Candles = 20;
  int Mode = 2;
};

// The coding settings of the chart's profile ("Отсутствует до:" and the rest).
// Throws ConversionError when one of them is not a whole number.
CodingSettings ProfileCoding(const Chart& chart);

// The composite of candles first..last (1-based, first <= last, both held):
// Date and Time of the last, Open of the first, the extreme High and Low, Close
// of the last, the sum of the Volumes; CandleColor -1.
TCandleRec CompositeCandle(const Chart& chart, int first, int last);

// The code of the composite candle of `candlesCnt` candles ending at `candle`,
// its units measured over the `coding.Candles` single candles ending there. The
// caller guarantees 1 <= candlesCnt <= candle <= CandleCount and
// coding.Candles <= candle; a non-positive N gives the code of a zero unit.
int CandleCode(const Chart& chart, int candle, int candlesCnt, const CodingSettings& coding);

// Classes of a code: which = 9 type, 10 body, 11 upper shadow, 12 lower shadow;
// any other `which` gives 0.
int DecodeCode(int code, int which);

// The signal the chart's signal map gives the code's class: column 0 the first
// (_Bottom), 1 the second (_Top) number. Any other column, or a cell that is not
// a number, gives 0.
double SignalLookup(const Chart& chart, int code, int column);

// Get. Candle 0 means the current candle Num; with scriptCall a candle beyond Num
// is lowered to Num (a trading system never sees the future); a candle beyond
// CandleCount is lowered to it. absent, small, average, n and mode at -1 take
// the profile's coding settings. The span candlesCnt is cut to the candle
// number. Returns InvalidValue for a span below 1, for a code request (8 and
// above, except 16) at a candle with fewer than N candles up to it, and for a
// code request with N below 1. Param: 1, 2 Date, Time of the candle; 3..7 Open,
// High, Low, Close, Volume of the composite; 8 its code; 9..12 its classes; 13
// its signal from column Round(param0) of the map; 16 the level relation to
// param0 within `range` points (2 above, -2 below, 1 low in the band and high
// above, -1 high in the band and low below, 0 otherwise); anything else 0.
// Throws ConversionError when a profile setting needed as a default is not a
// whole number.
double GetCandleValue(const Chart& chart, int param, int candlesCnt = 1, int candle = 0, double param0 = 0,
                      int range = 5, double absent = -1, int small = -1, int average = -1, int n = -1,
                      int mode = -1, bool scriptCall = false);

// The same with the coding settings given instead of read from the profile
// (the -1 defaults are then not used); the level and signal requests still read
// the chart's currency and signal map.
double GetCandleValue(const Chart& chart, int param, int candlesCnt, int candle, double param0, int range,
                      const CodingSettings& coding, bool scriptCall);

}  // namespace volmerix
