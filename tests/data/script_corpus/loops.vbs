' Loops: For with and without Step and the variable afterwards, While, Do..Loop Until, Exit, Continue
Dim i, n, s As Integer
s = 0
For i = 1 To 5 : s = s + i : Next
ShowMessage s
ShowMessage i
For i = 5 To 1 Step -1 : s = s - 1 : Next i
ShowMessage i
ShowMessage s
n = 0
For i = 3 To 1 : n = n + 1 : Next
ShowMessage n
ShowMessage i
i = 0
While i < 10 : i = i + 3 : Wend
ShowMessage i
Do : i = i - 5 : Loop Until i < 0
ShowMessage i
s = 0
For i = 1 To 10
  If i Mod 2 = 0 Then Continue For
  If i > 7 Then Exit For
  s = s + i
Next
ShowMessage s
ShowMessage i
n = 0
For i = 1 To 3
  For s = 1 To 3
    If s = 2 Then Exit For
    n = n + 1
  Next s
Next i
ShowMessage n
n = 0
Do
  n = n + 1
  If n < 3 Then Continue Do
  Exit Do
Loop Until False
ShowMessage n
n = 0
For i = 1 To 5
  n = n + i
  i = i + 1
Next
ShowMessage n
ShowMessage i
