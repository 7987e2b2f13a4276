// Stop trade
begin
  if Num = 1 then
  begin
    SetLot := 10000;
    SetOrder(1.5600, -10000, 0, True, 'В/О/12', 5);
    SetOrder(1.5500, -10000, 0, True, 'П/И/9', 6);
  end;
  if Num = 2 then
  begin
    SetOrder(1.5780, -10000, 0, True, 'В/О/5', 1);
    SetOrder(1.5450, -10000, 0, True, '', 6);
  end;
end.
[Config]
SyntaxType=PascalScript
