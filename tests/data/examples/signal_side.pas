// Signal side rounded up
begin
  if Num = 2 then
    AddToLog(FloatToStr(Get(_Signal, 1, 0, 0.5, 5, -1, -1, -1, 1)) + ' ' + FloatToStr(Get(_Signal, 1, 0, 0.01, 5, -1, -1, -1, 1)) + ' ' + FloatToStr(Get(_Signal, 1, 0, 0, 5, -1, -1, -1, 1)));
end.
[Config]
SyntaxType=PascalScript
