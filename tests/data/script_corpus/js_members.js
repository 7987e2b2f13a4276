// the JScript members: 0-based string members, array length and push
var s = "Скрипт";
ShowMessage(s.length);
ShowMessage(s.charAt(0) + s.charAt(5) + "[" + s.charAt(6) + "]");
ShowMessage(s.charCodeAt(1));
ShowMessage(s.indexOf("ри"));
ShowMessage(s.indexOf("x"));
ShowMessage(s.substring(1, 4));
ShowMessage(s.substring(4, 1));
ShowMessage(s.substring(3));
ShowMessage(s.substring(-2, 100));
ShowMessage(s.toUpperCase() + " " + s.toLowerCase());
ShowMessage("abc".toUpperCase().charAt(1));
var a = [];
ShowMessage(a.length);
ShowMessage(a.push("x"));
ShowMessage(a.push(2.5));
ShowMessage(a.length + " " + a[0] + " " + a[1]);
var n = 12345;
ShowMessage(VarToStr(n).length);
try { ShowMessage(s.charCodeAt(10)); } catch (e) { ShowMessage(e.message); }
ShowMessage(n.length);
