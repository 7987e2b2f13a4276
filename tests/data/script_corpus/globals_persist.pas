// runs: 3 -- globals without an initializer keep their values from one execution to the next
var
  Candles: integer;
  PerRun: integer = 0;
  Trail: string;
  Untyped: variant;
begin
  Candles := Candles + 1;
  PerRun := PerRun + 1;
  Trail := Trail + 'x';
  Untyped := Untyped + 1;
  ShowMessage(IntToStr(Candles) + ' ' + IntToStr(PerRun) + ' ' + Trail + ' ' + IntToStr(Untyped));
end.
