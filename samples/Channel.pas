// Channel Breakout
// Пробой ценового канала за ChannelLen свечей, выход по каналу за ExitLen свечей.
// Внешние параметры ChannelLen и ExitLen подбираются циклом автоподстановок.
var
  Upper, Lower, ExitLow, ExitHigh, Price: real;
  Len, ExLen: integer;
begin
  Len := ChannelLen;
  ExLen := ExitLen;
  if Num > MinCandle + Len then
  begin
    Upper := PriceChannel(Len, _High, Num - 1);
    Lower := PriceChannel(Len, _Low, Num - 1);
    ExitLow := PriceChannel(ExLen, _Low, Num - 1);
    ExitHigh := PriceChannel(ExLen, _High, Num - 1);
    Price := Get(_Close);
    Layers[1, 1] := Upper;
    Layers[1, 3] := clGreen;
    Layers[2, 1] := Lower;
    Layers[2, 3] := clMaroon;
    if OpenLot = 0 then
    begin
      if Price > Upper then
        SetLot := 10000
      else if Price < Lower then
        SetLot := -10000;
    end
    else if (OpenLot > 0) and (Price < ExitLow) then
      SetLot := -OpenLot
    else if (OpenLot < 0) and (Price > ExitHigh) then
      SetLot := -OpenLot;
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=2
[ForeignParams]
ChannelLen=20, 1, 10, 30, 10, 10 // длина канала входа
ExitLen=10, 1, 5, 10, 5, 5 // длина канала выхода
