// array literals, new Array with one and two sizes, a[i][j] as a[i, j]
var a = [1, "two", 3.5, [4, 5]];
ShowMessage(a.length + " " + a[1] + " " + a[3][1]);
var e = [];
ShowMessage(e.length + " " + Low(e) + " " + High(e));
var v = new Array(3);
ShowMessage(v.length + " " + VarIsEmpty(v[0]));
var m = new Array(2, 3);
for (var i = 0; i < 2; i++)
  for (var j = 0; j < 3; j++) m[i][j] = i * 10 + j;
ShowMessage(m[1, 2] + m[0][1]);
ShowMessage(High(m, 1) + " " + High(m, 2));
var copy = m;
copy[0, 0] = 99;
ShowMessage(m[0][0] + " " + copy[0][0]);
var none = new Array();
ShowMessage(none.length);
ShowMessage(Format("%s=%d", ["x", 7]));
try { ShowMessage(v[3]); } catch (err) { ShowMessage(err); }
var bad = new Array(-2);
