// IDs come back
begin
  if Num = 1 then
  begin
    SetOrder(1.5600, -10000);
    SetOrder(1.5500, -10000);
    DeleteOrders(2);
    SetOrder(1.5400, -10000);
    AddToLog(IntToStr(LotValid(255)) + ' ' + IntToStr(LotValid(1234)) + ' ' + IntToStr(LotValid(500)) + ' ' + IntToStr(LotValid(-5)));
  end;
end.
[Config]
SyntaxType=PascalScript
