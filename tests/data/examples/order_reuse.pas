// Executed ID again
begin
  if Num = 3 then
  begin
    SetOrder(1.5600, -10000, 0, True, '', 1);
    AddToLog(VarToStr(GetOrder(oState, 1)) + ' ' + FloatToStr(GetOrder(oRate, 1)));
    DeleteOrders(1);
    SetOrder(1.5650, 10000, 0, False);
  end;
  if Num = 1 then
  begin
    SetOrder(0, 10000);
    SetOrder(1.5700, -10000, 0, True, 'П/И/1');
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
