// Routines: no by-reference parameters in JScript (a swap returns the pair), defaults, return
var g = 0;

function Swap(pair) {
  var t = pair[0];
  pair[0] = pair[1];
  pair[1] = t;
  return pair;
}

function Add(a, b = 10) {
  return Round(a) + b;
}

function Twice(x) {
  return x * 2;
}

function Early(n) {
  if (n > 0) return;
  ShowMessage("n is not positive");
}

function Sign(n) {
  if (n < 0) return "minus";
  return "plus";
}

function Bump() {
  g = g + 1;
}

function Fact(n) {
  if (n <= 1) return 1; else return n * Fact(n - 1);
}

function Maybe(x) {
  if (x > 0) return "positive";
}

var x, y, p;
var arr = new Array(3);
x = 1;
y = 2;
p = Swap([x, y]);
x = p[0];
y = p[1];
ShowMessage(IntToStr(x) + " " + IntToStr(y));
ShowMessage(Add(1));
ShowMessage(Add(1, 2));
ShowMessage(Twice(1.25));
Early(1);
Early(0);
ShowMessage(Sign(-1));
ShowMessage(Sign(1));
Bump();
Bump();
ShowMessage(g);
ShowMessage(Fact(10));
arr[0] = 5;
arr[2] = 7;
p = Swap([arr[0], arr[2]]);
arr[0] = p[0];
arr[2] = p[1];
ShowMessage(IntToStr(arr[0]) + " " + IntToStr(arr[2]));
ShowMessage(Add(2.4));
ShowMessage(Maybe(1));
ShowMessage("[" + Maybe(0) + "]");
return;
ShowMessage("not reached");
