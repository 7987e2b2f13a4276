' After a For loop the variable holds the first value that failed the test
Dim i As Integer, n As Integer
For i = 1 To 5 : n = i : Next
ShowMessage i
For i = 5 To 1 Step -1 : n = i : Next
ShowMessage i
For i = 5 To 1
  n = 99
Next i
ShowMessage CStr(i) & " " & CStr(n)
n = 3
For i = 1 To n
  n = 10
Next
ShowMessage CStr(i) & " " & CStr(n)
For i = 1 To 10
  If i = 4 Then Exit For
Next
ShowMessage i
For i = 1 To 10
  i = i + 2
Next
ShowMessage i
