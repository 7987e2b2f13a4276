// String indexing from 0 (JScript strings are replaced, not changed in place), code points
var s, t, i;
s = "Hello";
ShowMessage(s[0]);
ShowMessage(s[4]);
s = "J" + s.substring(1);
ShowMessage(s);
t = "";
for (i = s.length - 1; i >= 0; i--) t = t + s[i];
ShowMessage(t);
s = "Привет";
ShowMessage(s[1]);
s = s.substring(0, 5) + "д";
ShowMessage(s);
ShowMessage(Copy(s, 2, 3));
ShowMessage(Pos("ве", s));
ShowMessage(s[-1]);
