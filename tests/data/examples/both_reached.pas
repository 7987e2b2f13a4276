// Stop and take on one candle
begin
  if Num = 1 then
  begin
    SetLot := 10000;
    SetOrder(1.5820, -10000);
    SetOrder(1.5720, -10000);
  end;
end.
[Config]
SyntaxType=PascalScript
