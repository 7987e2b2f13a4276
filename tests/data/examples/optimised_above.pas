// Optimised
begin
  if Num = 1 then SetLot := 10000;
  if Num = 2 then SetLot := -10000;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
[ForeignParams]
Opt2=5, 1, 1, 2, 1, 9 // x
Opt3=7, 1, 10, 30, 10, 10 // y
