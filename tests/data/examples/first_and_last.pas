// First and last volume
begin
  AddToLog(FloatToStr(Get(_Volume, 1, 1)) + ' ' + FloatToStr(Get(_Volume, 1, Cnt)));
  Terminate := True;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
