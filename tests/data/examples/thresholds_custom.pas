// Thresholds
begin
  AddToLog(FloatToStr(Get(_ShadowUp, 1, 0, 0, 5, -1, -1, -1, 1)) + ' ' + FloatToStr(Get(_Signal, 1, 0, _Bottom, 5, -1, -1, -1, 1)) + ' ' + FloatToStr(Get(_Signal, 1, 0, _Top, 5, -1, -1, -1, 1)));
end.
[Config]
SyntaxType=PascalScript
Code_Average=80
Signals=5/6; 7/8
