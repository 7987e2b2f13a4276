// Parameters
begin
  AddToLog(FloatToStr(Alpha) + ' ' + FloatToStr(Beta));
  Terminate := True;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
[ForeignParams]
Alpha=1.5, 0, 0, 0, 0, 0 // a number
Beta=abc, 0, 0, 0, 0, 0 // not a number
