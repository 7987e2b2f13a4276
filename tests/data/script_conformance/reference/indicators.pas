// A synthetic price series through SMA, EMA, RSI, standard deviation and a crossover
const
  N = 200;
var
  close: array[0..199] of double;
  sma, ema, upper, lower: array of double;
  i, j, period, signals, position: integer;
  seed: integer;
  sum, sq, mean, k, gain, loss, avgGain, avgLoss, rs, rsi, pnl, entry: double;

function NextNoise: double;
begin
  seed := (seed * 1103 + 12345) mod 65536;
  Result := (seed - 32768) / 32768;
end;

begin
  seed := 7;
  close[0] := 1.085;
  for i := 1 to N - 1 do
    close[i] := close[i - 1] + NextNoise * 0.0015 + 0.00002;
  ShowMessage(FormatFloat('0.00000', close[N - 1]));
  period := 20;
  SetLength(sma, N);
  SetLength(upper, N);
  SetLength(lower, N);
  for i := period - 1 to N - 1 do
  begin
    sum := 0;
    for j := i - period + 1 to i do sum := sum + close[j];
    mean := sum / period;
    sma[i] := mean;
    sq := 0;
    for j := i - period + 1 to i do sq := sq + Sqr(close[j] - mean);
    upper[i] := mean + 2 * Sqrt(sq / period);
    lower[i] := mean - 2 * Sqrt(sq / period);
  end;
  ShowMessage(FormatFloat('0.000000', sma[N - 1]));
  ShowMessage(FormatFloat('0.000000', upper[N - 1]) + ' ' + FormatFloat('0.000000', lower[N - 1]));
  SetLength(ema, N);
  k := 2 / (10 + 1);
  ema[0] := close[0];
  for i := 1 to N - 1 do ema[i] := close[i] * k + ema[i - 1] * (1 - k);
  ShowMessage(FormatFloat('0.000000', ema[N - 1]));
  ShowMessage(Format('%.6f', [ema[N div 2]]));
  gain := 0; loss := 0;
  for i := 1 to 14 do
    if close[i] > close[i - 1] then gain := gain + close[i] - close[i - 1]
    else loss := loss + close[i - 1] - close[i];
  avgGain := gain / 14; avgLoss := loss / 14;
  for i := 15 to N - 1 do
  begin
    if close[i] > close[i - 1] then
    begin
      avgGain := (avgGain * 13 + close[i] - close[i - 1]) / 14;
      avgLoss := avgLoss * 13 / 14;
    end
    else
    begin
      avgGain := avgGain * 13 / 14;
      avgLoss := (avgLoss * 13 + close[i - 1] - close[i]) / 14;
    end;
  end;
  if avgLoss = 0 then rsi := 100
  else
  begin
    rs := avgGain / avgLoss;
    rsi := 100 - 100 / (1 + rs);
  end;
  ShowMessage(FormatFloat('0.00', rsi));
  signals := 0; position := 0; pnl := 0; entry := 0;
  for i := period to N - 1 do
  begin
    if (ema[i - 1] <= sma[i - 1]) and (ema[i] > sma[i]) and (position <= 0) then
    begin
      if position < 0 then pnl := pnl + (entry - close[i]) * 10000;
      position := 1; entry := close[i]; signals := signals + 1;
    end
    else if (ema[i - 1] >= sma[i - 1]) and (ema[i] < sma[i]) and (position >= 0) then
    begin
      if position > 0 then pnl := pnl + (close[i] - entry) * 10000;
      position := -1; entry := close[i]; signals := signals + 1;
    end;
  end;
  ShowMessage(IntToStr(signals) + ' signals, position ' + IntToStr(position));
  ShowMessage('pnl ' + FormatFloat('0.0', pnl) + ' pips');
  ShowMessage(Format('%d closes, last %.5f', [N, close[N - 1]]));
end.
