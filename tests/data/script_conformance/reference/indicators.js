// node: no. A synthetic price series through SMA, EMA, RSI, standard deviation and a crossover
const N = 200;
var close = new Array(200);
var sma = [], ema = [], upper = [], lower = [];
var i, j, period, signals, position;
var seed;
var sum, sq, mean, k, gain, loss, avgGain, avgLoss, rs, rsi, pnl, entry;

function NextNoise() {
  seed = (seed * 1103 + 12345) % 65536;
  return (seed - 32768) / 32768;
}

seed = 7;
close[0] = 1.085;
for (i = 1; i <= N - 1; i++)
  close[i] = close[i - 1] + NextNoise() * 0.0015 + 0.00002;
ShowMessage(FormatFloat("0.00000", close[N - 1]));
period = 20;
SetLength(sma, N);
SetLength(upper, N);
SetLength(lower, N);
for (i = period - 1; i <= N - 1; i++) {
  sum = 0;
  for (j = i - period + 1; j <= i; j++) sum += close[j];
  mean = sum / period;
  sma[i] = mean;
  sq = 0;
  for (j = i - period + 1; j <= i; j++) sq += Sqr(close[j] - mean);
  upper[i] = mean + 2 * Sqrt(sq / period);
  lower[i] = mean - 2 * Sqrt(sq / period);
}
ShowMessage(FormatFloat("0.000000", sma[N - 1]));
ShowMessage(FormatFloat("0.000000", upper[N - 1]) + " " + FormatFloat("0.000000", lower[N - 1]));
SetLength(ema, N);
k = 2 / (10 + 1);
ema[0] = close[0];
for (i = 1; i <= N - 1; i++) ema[i] = close[i] * k + ema[i - 1] * (1 - k);
ShowMessage(FormatFloat("0.000000", ema[N - 1]));
ShowMessage(Format("%.6f", [ema[Trunc(N / 2)]]));
gain = 0; loss = 0;
for (i = 1; i <= 14; i++)
  if (close[i] > close[i - 1]) gain = gain + close[i] - close[i - 1];
  else loss = loss + close[i - 1] - close[i];
avgGain = gain / 14; avgLoss = loss / 14;
for (i = 15; i <= N - 1; i++) {
  if (close[i] > close[i - 1]) {
    avgGain = (avgGain * 13 + close[i] - close[i - 1]) / 14;
    avgLoss = avgLoss * 13 / 14;
  } else {
    avgGain = avgGain * 13 / 14;
    avgLoss = (avgLoss * 13 + close[i - 1] - close[i]) / 14;
  }
}
if (avgLoss == 0) rsi = 100;
else {
  rs = avgGain / avgLoss;
  rsi = 100 - 100 / (1 + rs);
}
ShowMessage(FormatFloat("0.00", rsi));
signals = 0; position = 0; pnl = 0; entry = 0;
for (i = period; i <= N - 1; i++) {
  if (ema[i - 1] <= sma[i - 1] && ema[i] > sma[i] && position <= 0) {
    if (position < 0) pnl += (entry - close[i]) * 10000;
    position = 1; entry = close[i]; signals++;
  } else if (ema[i - 1] >= sma[i - 1] && ema[i] < sma[i] && position >= 0) {
    if (position > 0) pnl += (close[i] - entry) * 10000;
    position = -1; entry = close[i]; signals++;
  }
}
ShowMessage(IntToStr(signals) + " signals, position " + IntToStr(position));
ShowMessage("pnl " + FormatFloat("0.0", pnl) + " pips");
ShowMessage(Format("%d closes, last %.5f", [N, close[N - 1]]));
