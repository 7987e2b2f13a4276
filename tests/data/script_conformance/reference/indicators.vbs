' A synthetic price series through SMA, EMA, RSI, standard deviation and a crossover
Const N = 200
Dim close(199) As Double
Dim sma() As Double, ema() As Double, upper() As Double, lower() As Double
Dim i As Integer, j As Integer, period As Integer, signals As Integer, position As Integer
Dim seed As Integer
Dim sum As Double, sq As Double, mean As Double, k As Double, gain As Double, loss As Double
Dim avgGain As Double, avgLoss As Double, rs As Double, rsi As Double, pnl As Double, entry As Double

Function NextNoise() As Double
  seed = (seed * 1103 + 12345) Mod 65536
  NextNoise = (seed - 32768) / 32768
End Function

seed = 7
close(0) = 1.085
For i = 1 To N - 1
  close(i) = close(i - 1) + NextNoise() * 0.0015 + 0.00002
Next
ShowMessage FormatFloat("0.00000", close(N - 1))
period = 20
ReDim sma(N - 1)
ReDim upper(N - 1)
ReDim lower(N - 1)
For i = period - 1 To N - 1
  sum = 0
  For j = i - period + 1 To i
    sum = sum + close(j)
  Next
  mean = sum / period
  sma(i) = mean
  sq = 0
  For j = i - period + 1 To i
    sq = sq + Sqr(close(j) - mean)
  Next
  upper(i) = mean + 2 * Sqrt(sq / period)
  lower(i) = mean - 2 * Sqrt(sq / period)
Next
ShowMessage FormatFloat("0.000000", sma(N - 1))
ShowMessage FormatFloat("0.000000", upper(N - 1)) & " " & FormatFloat("0.000000", lower(N - 1))
ReDim ema(N - 1)
k = 2 / (10 + 1)
ema(0) = close(0)
For i = 1 To N - 1
  ema(i) = close(i) * k + ema(i - 1) * (1 - k)
Next
ShowMessage FormatFloat("0.000000", ema(N - 1))
ShowMessage Format("%.6f", Array(ema(N \ 2)))
gain = 0 : loss = 0
For i = 1 To 14
  If close(i) > close(i - 1) Then
    gain = gain + close(i) - close(i - 1)
  Else
    loss = loss + close(i - 1) - close(i)
  End If
Next
avgGain = gain / 14 : avgLoss = loss / 14
For i = 15 To N - 1
  If close(i) > close(i - 1) Then
    avgGain = (avgGain * 13 + close(i) - close(i - 1)) / 14
    avgLoss = avgLoss * 13 / 14
  Else
    avgGain = avgGain * 13 / 14
    avgLoss = (avgLoss * 13 + close(i - 1) - close(i)) / 14
  End If
Next
If avgLoss = 0 Then
  rsi = 100
Else
  rs = avgGain / avgLoss
  rsi = 100 - 100 / (1 + rs)
End If
ShowMessage FormatFloat("0.00", rsi)
signals = 0 : position = 0 : pnl = 0 : entry = 0
For i = period To N - 1
  If ema(i - 1) <= sma(i - 1) And ema(i) > sma(i) And position <= 0 Then
    If position < 0 Then pnl = pnl + (entry - close(i)) * 10000
    position = 1 : entry = close(i) : signals = signals + 1
  ElseIf ema(i - 1) >= sma(i - 1) And ema(i) < sma(i) And position >= 0 Then
    If position > 0 Then pnl = pnl + (close(i) - entry) * 10000
    position = -1 : entry = close(i) : signals = signals + 1
  End If
Next
ShowMessage IntToStr(signals) & " signals, position " & IntToStr(position)
ShowMessage "pnl " & FormatFloat("0.0", pnl) & " pips"
ShowMessage Format("%d closes, last %.5f", Array(N, close(N - 1)))
