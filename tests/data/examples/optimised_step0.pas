// Optimised
begin
  if Num = 1 then SetLot := 10000;
  if Num = 2 then SetLot := -10000;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
[ForeignParams]
Opt2=5, 1, 1, 3, 0, 1 // x
