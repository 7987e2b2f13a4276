// Indicators
begin
  if Num = 10 then
    AddToLog('Move ' + FloatToStr(Move(3, _Close)) + ' ' + FloatToStr(Move(3, _Time)) + ' ' + FloatToStr(Move(11)) + ' ' + FloatToStr(Move(10)));
  if Num = 12 then
    AddToLog('PriceChannel ' + FloatToStr(PriceChannel(5, _High, 20)) + ' ' + FloatToStr(PriceChannel(5, _Low, 12)) + ' ' + FloatToStr(PriceChannel(13, _High)));
  if Num >= 19 then
    AddToLog('Code ' + IntToStr(Num) + ' ' + FloatToStr(Get(_Code)) + ' ' + FloatToStr(Get(14)));
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
