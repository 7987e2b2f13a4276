// Coding modes
var
  m: integer;
  s: string;
begin
  if Num = 2 then
  begin
    s := '';
    for m := 0 to 3 do
      s := s + FloatToStr(Get(_ShadowUp, 1, 0, 0, 5, 20, 50, 70, 2, m)) + '/' + FloatToStr(Get(_Body, 1, 0, 0, 5, 20, 50, 70, 2, m)) + '/' + FloatToStr(Get(_ShadowDown, 1, 0, 0, 5, 20, 50, 70, 2, m)) + ' ';
    AddToLog(s);
  end;
end.
[Config]
SyntaxType=PascalScript
