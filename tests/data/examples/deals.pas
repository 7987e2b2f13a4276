// Market deals
// SetLot on candle n is the parameter Ln; the position is logged after each candle.
begin
  case Num of
    1: SetLot := L1;
    2: SetLot := L2;
    3: SetLot := L3;
    4: SetLot := L4;
    5: SetLot := L5;
    6: SetLot := L6;
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
[ForeignParams]
L1=0, 0, 0, 0, 0, 0 // lot on candle 1
L2=0, 0, 0, 0, 0, 0 // lot on candle 2
L3=0, 0, 0, 0, 0, 0 // lot on candle 3
L4=0, 0, 0, 0, 0, 0 // lot on candle 4
L5=0, 0, 0, 0, 0, 0 // lot on candle 5
L6=0, 0, 0, 0, 0, 0 // lot on candle 6
