' Indexing a string: reading characters, reversing, assigning one character
Dim s As String, t As String
Dim i As Integer, n As Integer
s = "Hello, World"
ShowMessage(Mid(s, 1, 1) & Right(s, 1))
t = ""
For i = Len(s) To 1 Step -1
  t = t & Mid(s, i, 1)
Next
ShowMessage t
n = 0
For i = 1 To Len(s)
  If Mid(s, i, 1) = "o" Then n = n + 1
Next
ShowMessage n
t = "abc"
t = Left(t, 1) & "X" & Mid(t, 3)
ShowMessage t
t = ""
For i = 1 To Len(s)
  If Mid(s, i, 1) >= "a" And Mid(s, i, 1) <= "z" Then t = t & Mid(s, i, 1)
Next
ShowMessage t
