// Order distances
begin
  if Num = 1 then
  begin
    SetOrder(1.5700, -10000);
    SetOrder(1.5712, -10000);
    SetOrder(1.5705, -10000);
    SetOrder(1.5774, 10000, 0, False);
    SetOrder(1.5790, 10000, -3, False);
    SetOrder(1.5750, 10000, 0, False);
    AddToLog(IntToStr(ItemsBetween(1.5774, 1.5764, True)) + ' ' + IntToStr(ItemsBetween(1.5780, 1.5760)) + ' ' + IntToStr(ItemsBetween(1.5760, 1.5780)));
  end;
end.
[Config]
SyntaxType=PascalScript
