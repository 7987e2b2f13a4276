' Characters of a string: Basic has no string index, Mid counts from 1; code points
Dim s, t As String
Dim i As Integer
s = "Hello"
ShowMessage Mid(s, 1, 1)
ShowMessage Mid(s, 5, 1)
s = "J" & Mid(s, 2)
ShowMessage s
t = ""
For i = Len(s) To 1 Step -1 : t = t & Mid(s, i, 1) : Next
ShowMessage t
s = "Привет"
ShowMessage Mid(s, 2, 1)
s = Left(s, 5) & "д"
ShowMessage s
ShowMessage Mid(s, 2, 3)
ShowMessage InStr(s, "ве")
ShowMessage Ord(Mid(s, Len(s) + 1, 1))
