// && || ! short-circuit with Boolean results; & | ^ ~ << >> on Integers
var calls = 0;
function T(v) {
  calls = calls + 1;
  return v;
}
ShowMessage(5 & 3);
ShowMessage(5 | 3);
ShowMessage(5 ^ 3);
ShowMessage(~5);
ShowMessage(!true);
ShowMessage(false && T(true));
ShowMessage(calls);
ShowMessage(true || T(true));
ShowMessage(calls);
ShowMessage(true && T(false));
ShowMessage(calls);
ShowMessage(false != T(true));
ShowMessage(calls);
ShowMessage(1 && true);
ShowMessage(0 || false);
ShowMessage(1 << 4);
ShowMessage(-16 >> 2);
ShowMessage(1 << 65);
if (1 < 2 && 2 < 3) ShowMessage("both");
