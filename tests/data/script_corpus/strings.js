// Concatenation with +, quotes and escapes, code point lengths, texts as numbers
var s;
ShowMessage("x" + 1.50);
ShowMessage(1 + "2");
ShowMessage("a" + true);
ShowMessage('It\'s');
ShowMessage("Line1\x41" + "B");
s = "";
s = s + "ab" + 'cd';
ShowMessage(s);
ShowMessage(Length("Привет"));
ShowMessage("5" * "4");
ShowMessage("1.5" - 1);
ShowMessage(1 + 2 + "x");
ShowMessage("x" + 1 + 2);
ShowMessage("" + Unassigned + "end");
