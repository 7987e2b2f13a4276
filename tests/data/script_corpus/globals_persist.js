// runs: 3 -- globals without an initializer keep their values from one execution to the next
var Candles;
var PerRun = 0;
var Trail;
var Untyped;
Candles = Candles + 1;
PerRun = PerRun + 1;
Trail = Trail + "x";
Untyped = Untyped + 1;
ShowMessage(IntToStr(Candles) + " " + IntToStr(PerRun) + " " + Trail + " " + IntToStr(Untyped));
