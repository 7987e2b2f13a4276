// GetOrder fields
begin
  if Num = 1 then
  begin
    SetOrder(0, 0);
    SetOrder(1.5700, -10000, 0, True, 'П/И/1 В/О/3', 2);
    SetOrder(1.5900, -10000, 0, True, 'П/И/1 В/О/2', 3);
    AddToLog(DateToStr(GetOrder(oDate, 1)) + ' ' + TimeToStr(GetOrder(oTime, 1)) + ' ' + VarToStr(GetOrder(7, 2)) + '|' + VarToStr(GetOrder(7, 1)) + '|' + VarToStr(GetOrder(6, 1)) + ' ' + VarToStr(GetOrder(6, 5)) + ' ' + VarToStr(GetOrder(8, 1)));
  end;
  AddToLog(IntToStr(Num) + ' ' + VarToStr(OpenLot) + ' ' + VarToStr(GetOrder(oState, 1)) + ' ' + VarToStr(GetOrder(oState, 2)) + ' ' + VarToStr(GetOrder(oState, 3)));
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
