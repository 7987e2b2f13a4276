// Order book
begin
  if Num = 1 then
  begin
    SetOrder(1.5700, -10000, 0, True, '', 1);
    SetOrder(1.5705, -10000, 0, True, '', 2);
    SetOrder(1.5800, -20000, 0, True, 'П/И/1 В/О/3', 7);
    AddToLog(VarToStr(GetOrder(oState, 7)) + ' ' + VarToStr(GetOrder(oLot, 7)) + ' ' + VarToStr(GetOrder(oCurrency, 7)) + ' ' + VarToStr(GetOrder(oRate, 99)) + ' ' + VarToStr(GetOrder()));
    SetOrder(1.5695, -10000, 0, True, '', 1);
    SetOrder(0, 10000);
    AddToLog(VarToStr(DeleteOrders(5)) + ' ' + VarToStr(DeleteOrders(2)));
    SetOrder(0, 10000, 30);
  end;
  if Num = 2 then
  begin
    AddToLog(VarToStr(DeleteOrders(0)) + ' ' + VarToStr(DeleteOrders()));
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
