// Range end
begin
  AddToLog('candle ' + IntToStr(Num) + ' ' + VarToStr(SetOrder(1.5600, -10000)));
  if Num = 1 then SetLot := 10000;
  if Num = 3 then SetLot := 10000;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
