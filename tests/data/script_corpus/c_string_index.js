// s[i] counts from 0 in JScript; library functions count from 1
var s = "Привет";
ShowMessage(s[0]);
ShowMessage(s[5]);
var r = "";
for (var i = s.length - 1; i >= 0; i--) r += s[i];
ShowMessage(r);
ShowMessage(Copy(s, 1, 3) + "|" + IntToStr(Pos("и", s)));
s = "п" + "Р" + s.substring(2);
ShowMessage(s);
var c = s.charAt(2);
ShowMessage(c + Ord(c));
ShowMessage(s[6]);
