// Terminate
begin
  AddToLog('candle ' + IntToStr(Num) + ' lot ' + VarToStr(OpenLot));
  if Num = 1 then SetOrder(0, 10000);
  if Num = 3 then
  begin
    CandleColor := clRed;
    SetLot := 10000;
    Terminate := True;
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
