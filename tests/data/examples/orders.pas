// Orders
begin
  if Num = 1 then
  begin
    SetOrder(0, 10000);
    SetOrder(1.5700, -10000);
    SetOrder(1.5800, -10000);
    AddToLog(VarToStr(GetOrder(oState, 1)));
    AddToLog(FloatToStr(GetOrder()));
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
