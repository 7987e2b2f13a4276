// Array literals, new Array, push, length, nested arrays, sorting by hand
var a = [3, 1, 4, 1, 5, 9, 2, 6];
ShowMessage(a.length);
ShowMessage(a[0] + a[7]);
var s = 0;
for (var i = 0; i < a.length; i++) s += a[i];
ShowMessage(s);
var b = [];
ShowMessage(b.length);
ShowMessage(b.push(10));
ShowMessage(b.push(20));
b.push("x");
ShowMessage(b.length + " " + b[2]);
for (var i = 0; i < a.length - 1; i++)
  for (var j = 0; j < a.length - 1 - i; j++)
    if (a[j] > a[j + 1]) { var t = a[j]; a[j] = a[j + 1]; a[j + 1] = t; }
var text = "";
for (var i = 0; i < a.length; i++) text += a[i] + ",";
ShowMessage(text);
var c = new Array(5);
ShowMessage(c.length);
for (var i = 0; i < c.length; i++) c[i] = i * i;
ShowMessage(c[4]);
var m = [[1, 2, 3], [4, 5, 6]];
ShowMessage(m[1][2]);
ShowMessage(m.length + " " + m[0].length);
m[0][1] = 20;
ShowMessage(m[0][1] + m[1][0]);
function total(v) { var r = 0; for (var k = 0; k < v.length; k++) r += v[k]; return r; }
ShowMessage(total([1, 2, 3, 4]));
var closes = [1.5, 2.5, 3.5, 4.5];
var sma = 0;
for (var i = 0; i < closes.length; i++) sma += closes[i];
ShowMessage(sma / closes.length);
