// ++, -- and compound assignments are statements
var Calls = 0;
var a = [0, 0, 0];
function Next() { Calls++; return Calls % 3; }
var i = 5;
i++; ++i; i--; ShowMessage(i);
--i; ShowMessage(i);
i += 10; ShowMessage(i);
i -= 4; ShowMessage(i);
i *= 3; ShowMessage(i);
i %= 7; ShowMessage(i);
var d = 9;
d /= 2; ShowMessage(d);
var s = "a";
s += 1; s += "b"; ShowMessage(s);
a[Next()] += 7;
a[Next()]++;
ShowMessage(IntToStr(a[1]) + " " + IntToStr(a[2]) + " " + IntToStr(Calls));
for (var k = 10; k > 0; k -= 3) ShowMessage(k);
