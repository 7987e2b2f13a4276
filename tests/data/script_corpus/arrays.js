// Arrays: new Array with one and two sizes, dynamic with SetLength, copies, literals (indices from 0)
var a = new Array(5);
var m = new Array(3, 4);
var n = new Array(2, 3);
var d = [];
var v;
for (var i = 0; i < 5; i++) a[i] = (i + 1) * (i + 1);
ShowMessage(a[2]);
ShowMessage(Low(a) + 1);
ShowMessage(High(a) + 1);
for (i = 1; i <= 3; i++)
  for (var j = 1; j <= 4; j++)
    m[i - 1, j - 1] = i + j / 10;
ShowMessage(m[1, 2]);
ShowMessage(m[2][3]);
n[1, 2] = 12;
ShowMessage(n[1][2]);
ShowMessage(High(n, 2));
ShowMessage(d.length);
ShowMessage(High(d));
SetLength(d, 3);
d[0] = "x";
d[2] = "z";
ShowMessage(d[0] + d[1] + d[2]);
SetLength(d, 2);
ShowMessage(d.length);
ShowMessage(d[0]);
v = a;
v[0] = 100;
ShowMessage(a[0]);
ShowMessage(v[0]);
a[0] = Round(2.5);
ShowMessage(a[0]);
v = [1, "two", 3.5];
ShowMessage(v[1]);
ShowMessage(v.length);
ShowMessage(a[5]);
