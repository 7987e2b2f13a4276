// Candle dump
begin
  AddToLog(IntToStr(Num) + ' ' + DateToStr(Get(_Date)) + ' ' + TimeToStr(Get(_Time)) + ' ' + FloatToStr(Get(_Open)) + ' ' + FloatToStr(Get(_High)) + ' ' + FloatToStr(Get(_Low)) + ' ' + FloatToStr(Get(_Close)) + ' ' + FloatToStr(Get(_Volume)));
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
LoadCandles=20
