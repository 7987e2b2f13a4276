// Evaluation order, short circuit, hoisting, loops and string slicing
var log = "";
function f(x) { log += x; return x; }
var r = f(1) + f(2) * f(3);
ShowMessage(r + " " + log);
log = "";
if (f(0) && f(1)) {}
if (f(2) || f(3)) {}
ShowMessage(log);
log = "";
var t = f(1) > 0 ? f("a") : f("b");
ShowMessage(log);
function g() { x = 5; var x; return x; }
ShowMessage(g());
function h(n) { var s = ""; for (var i = 0; i < n; i++) { var j = i * 2; s += j; } return s + "|" + i + "|" + j; }
ShowMessage(h(3));
var a = [5, 3, 8, 1];
function maxOf(v) { var m = v[0]; for (var i = 1; i < v.length; i++) if (v[i] > m) m = v[i]; return m; }
ShowMessage(maxOf(a));
var s = "";
for (var i = 0; i < 5; i++) { if (i == 1) continue; s += i; if (i == 3) break; }
ShowMessage(s);
var k = 0;
while (true) { k++; if (k > 1000) break; }
ShowMessage(k);
var n = 10, sum = 0;
do { sum += n; n--; } while (n > 0);
ShowMessage(sum);
var q = 7;
q -= -3;
ShowMessage(q);
ShowMessage(-q % 4);
ShowMessage(2 - -2);
ShowMessage("abc" + -1);
ShowMessage(1 + - + 1);
var i2 = 5;
var arr = [i2, i2 + 1, i2 * 2];
ShowMessage(arr[2] - arr[0]);
var fibs = [0, 1];
for (var i = 2; i < 40; i++) fibs.push(fibs[i - 1] + fibs[i - 2]);
ShowMessage(fibs[39]);
ShowMessage(fibs.length);
var str = "EURUSD,1.0850,1.0870";
var p1 = str.indexOf(","), p2 = str.substring(p1 + 1).indexOf(",") + p1 + 1;
ShowMessage(str.substring(0, p1) + "|" + str.substring(p1 + 1, p2) + "|" + str.substring(p2 + 1));
ShowMessage(("x" + 1) + 2);
ShowMessage(1 + (2 + "x"));
ShowMessage(10 / 4 * 4);
ShowMessage(3 % 5 + 12 % 5 * 2);
