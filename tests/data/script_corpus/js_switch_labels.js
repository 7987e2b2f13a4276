// JScript case labels are any expressions, tried in order; matching is by ==
var Trace = "";
function Label(v) { Trace += "[" + v + "]"; return v; }
function Pick(x) {
  Trace = "";
  var r = "";
  switch (x) {
    case Label(1): r += "one ";
    case Label("2"): r += "two "; break;
    case Label(1 + 2): r += "three "; break;
    default: r += "default ";
  }
  return r + Trace;
}
ShowMessage(Pick(1));
ShowMessage(Pick(2));
ShowMessage(Pick(3));
ShowMessage(Pick(4));
var s = "b";
switch (s + "c") { case "a" + "c": ShowMessage("ac"); break; case "b" + "c": ShowMessage("bc"); break; }
