// Two orders that activate each other
begin
  if Num = 1 then
  begin
    SetOrder(0, 10000, 0, True, '', 1);
    SetOrder(1.5784, -10000, 0, True, 'П/И/1', 2);
    SetOrder(1.5774, 10000, 0, False, 'П/И/2', 1);
  end;
end.
[Config]
SyntaxType=PascalScript
