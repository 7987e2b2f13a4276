' Concatenation with + and &, quotes, character codes, code point lengths, texts as numbers
Dim s As String
ShowMessage "x" + 1.50
ShowMessage 1 + "2"
ShowMessage "a" + True
ShowMessage "It's"
ShowMessage "Line1" & Chr(65) & "B"
s = ""
s = s + "ab" + "cd"
ShowMessage s
ShowMessage Len("Привет")
ShowMessage "5" * "4"
ShowMessage "1.5" - 1
ShowMessage 1 + 2 + "x"
ShowMessage "x" + 1 + 2
ShowMessage "" + Unassigned + "end"
