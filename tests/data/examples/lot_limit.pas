// Largest lot
begin
  AddToLog(IntToStr(LotValid(20000000)) + ' ' + IntToStr(LotValid(-20000000)));
  Terminate := True;
end.
[Config]
SyntaxType=PascalScript
