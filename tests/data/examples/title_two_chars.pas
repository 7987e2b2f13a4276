//
begin
  SetLot := 10000;
end.
[Config]
SyntaxType=PascalScript
