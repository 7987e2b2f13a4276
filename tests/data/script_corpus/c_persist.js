// runs: 3
// globals without an initializer keep their values from one execution to the next
var Candles;
var PerRun = 0;
var Log = Log + "";
var Sum = 0.5;
function Local() { var local; local++; return local; }
Candles = Candles + 1;
PerRun++;
Log += IntToStr(Candles);
Sum += Candles;
ShowMessage(IntToStr(Candles) + " " + IntToStr(PerRun) + " " + IntToStr(Local()) + " " + Log + " " + FloatToStr(Sum));
