// A very long trading system title, cut
begin
  SetLot := 10000;
end.
[Config]
SyntaxType=PascalScript
