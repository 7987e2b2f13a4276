// Idle
begin
  if Num = 1 then SetLot := 20000;
  if Num = 2 then
  begin
    AddToLog('LotValid ' + IntToStr(LotValid(30000)) + ' ' + IntToStr(LotValid(30000)) + ' ' + VarToStr(SetOrder(0, 10000)));
    SetLot := 10000;
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=2
