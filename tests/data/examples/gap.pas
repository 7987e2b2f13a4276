// Gap
begin
  if Num = 1 then SetOrder(1.5776, 10000, 0, False);
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
