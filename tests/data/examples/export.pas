// Trend 1.2, fast
begin
  case Num of
    1, 4, 5, 7, 9, 11, 12: SetLot := 10000;
    2, 3, 6, 8, 10: SetLot := -10000;
    13: SetLot := -20000;
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
