// Stop loss
begin
  if Num = 1 then
  begin
    SetOrder(0, 10000);
    SetOrder(1.5700, -10000, 0, True, 'Ï/È/1');
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
