begin
  AddToLog(IntToStr(Num));
end.
[Config]
SyntaxType=PascalScript
