// switch starts at the first matching case and falls through until break
function Trace(k) {
  var s = "";
  switch (k) {
    case 0: s += "zero ";
    case 1: s += "one ";
      break;
    default: s += "default ";
    case 3: s += "three ";
    case 4: { s += "four "; break; }
    case 5: s += "five ";
  }
  return s + "|";
}
for (var k = 0; k <= 6; k++) ShowMessage(IntToStr(k) + ": " + Trace(k));
var hits = 0;
for (k = 0; k < 4; k++) {
  switch (k % 2) { case 0: continue; case 1: hits++; }
  hits += 10;
}
ShowMessage(hits);
switch ("b") { case "a": ShowMessage("a"); case "b": ShowMessage("b"); case "c": ShowMessage("c"); }
