// Yen
begin
  if Num = 1 then
  begin
    AddToLog(IntToStr(ItemsBetween(110.303, 110.25)) + ' ' + FloatToStr(SetSpread(110.25, 'USD/JPY')) + ' ' + FloatToStr(AddItems(110.25, 20)));
    SetOrder(0, 10000);
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
