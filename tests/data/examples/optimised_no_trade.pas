// Trades only for one value
begin
  if Opt2 = 1 then
  begin
    if Num = 1 then SetLot := 10000;
    if Num = 2 then SetLot := -10000;
  end;
end.
[Config]
SyntaxType=PascalScript
[ForeignParams]
Opt2=0, 1, 1, 3, 1, 1 // trades at 1 only
