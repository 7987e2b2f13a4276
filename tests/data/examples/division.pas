// Division
var
  z: integer;
begin
  AddToLog('candle ' + IntToStr(Num));
  z := 0;
  if Num = 10 then AddToLog(IntToStr(10 div z));
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
