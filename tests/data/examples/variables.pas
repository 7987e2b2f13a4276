// Variables
begin
  AddToLog(VarToStr(Account) + ' ' + LotParam + ' ' + Currency_ + ' ' + Period + ' ' + IntToStr(Num) + ' ' + IntToStr(MinCandle) + ' ' + IntToStr(Cnt) + ' ' + IntToStr(LayersCount) + ' ' + IntToStr(CandleColor) + ' ' + IntToStr(SetLot) + ' ' + VarToStr(Terminate) + ' ' + IntToStr(High(Layers)) + ' ' + FloatToStr(Layers[2, 3]));
  Layers[2, 3] := 7;
  Layers[2, 1] := 1.5;
  if Num = 3 then Terminate := True;
end.
[Config]
SyntaxType=PascalScript
LayersCount=3
