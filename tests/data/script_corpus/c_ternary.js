// ?: evaluates only the chosen branch and groups from the right
var Calls = 0;
function Tag(s) { Calls++; return s; }
function Sign(x) { return x > 0 ? "+" : x < 0 ? "-" : "0"; }
ShowMessage(Sign(5) + Sign(-2) + Sign(0));
var t = 1 < 2 ? Tag("yes") : Tag("no");
ShowMessage(t + " " + IntToStr(Calls));
ShowMessage((true ? 1 : 2) + 10);
ShowMessage(0 ? "zero is true" : "zero is false");
ShowMessage(false ? "false is true" : "false is false");
var n = 7;
ShowMessage(n % 2 == 0 ? "even" : "odd");
ShowMessage(true ? false ? 1 : 2 : 3);
