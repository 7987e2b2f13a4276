// throw, catch with the message, finally on every way out, rethrow
var Depth = 0;
function Risky(n) {
  try {
    if (n == 0) throw "zero";
    ShowMessage("risky " + IntToStr(10 / n));
  } finally {
    Depth++;
  }
}
function Leave() {
  try { return 1; } finally { ShowMessage("finally before return"); }
  return 2;
}
try { Risky(2); Risky(0); ShowMessage("not here"); }
catch (e) { ShowMessage("caught " + e + " after " + IntToStr(Depth)); }
try { var z = 0; ShowMessage(5 % z); } catch (e) { ShowMessage(e.message); }
try { ShowMessage(StrToInt("x1")); } catch (e) { ShowMessage("any: " + ExceptionMessage()); }
ShowMessage(Leave());
for (var k = 0; k < 3; k++) {
  try { if (k == 1) continue; if (k == 2) break; ShowMessage("body " + IntToStr(k)); }
  finally { ShowMessage("finally " + IntToStr(k)); }
}
try {
  try { throw "inner"; } catch (e) { ShowMessage("first " + e); throw; }
} catch (e) { ShowMessage("second " + e); }
try { throw 42; } catch (e) { ShowMessage(e + 1); }
throw "the end";
ShowMessage("unreachable");
