// Failing after a decision
var
  z: integer;
begin
  z := 0;
  if Num = 2 then
  begin
    SetLot := 10000;
    SetOrder(0, -10000);
    AddToLog(IntToStr(10 div z));
  end;
end.
[Config]
SyntaxType=PascalScript
