// Broken
begin
  x := ;
end.
[Config]
SyntaxType=PascalScript
