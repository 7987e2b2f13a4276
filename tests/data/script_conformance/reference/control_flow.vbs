' Select Case, For/While/Do loops, Exit and Continue, nesting
Dim i As Integer, j As Integer, n As Integer, s As Integer
Dim t As String

Function Classify(k As Integer) As String
  Select Case k
    Case 0
      Classify = "zero"
    Case 1, 3, 5, 7, 9
      Classify = "odd digit"
    Case 2, 4, 6, 8
      Classify = "even digit"
    Case 10 To 99
      Classify = "two digits"
    Case Else
      Classify = "other"
  End Select
End Function

For i = -1 To 11
  ShowMessage IntToStr(i) & " " & Classify(i)
Next
ShowMessage Classify(100)
Select Case "b"
  Case "a"
    ShowMessage "is a"
  Case "b", "c"
    ShowMessage "is b or c"
End Select
s = 0
For i = 1 To 10
  If i Mod 2 = 0 Then Continue For
  If i > 7 Then Exit For
  s = s + i
Next
ShowMessage s
t = ""
For i = 5 To 1 Step -1
  t = t & IntToStr(i)
Next
ShowMessage t
n = 0
For i = 1 To 0
  n = n + 1
Next
ShowMessage n
n = 3
For i = 1 To n
  n = n + 1
Next
ShowMessage n
i = 0 : s = 0
Do While i < 100
  i = i + 7
  If i Mod 3 = 0 Then Continue Do
  s = s + i
Loop
ShowMessage IntToStr(i) & " " & IntToStr(s)
i = 10
Do
  i = i - 3
Loop Until i < 0
ShowMessage i
i = 0 : n = 0
Do
  i = i + 1
  If i = 2 Then Continue Do
  n = n + i
Loop Until i >= 5
ShowMessage n
n = 0
For i = 1 To 5
  For j = 1 To 5
    If j > i Then Exit For
    n = n + 1
  Next
Next
ShowMessage n
n = 0
For i = 1 To 3
  j = 0
  While True
    j = j + 1
    If j = 4 Then Exit While
    n = n + j * i
  Wend
Next
ShowMessage n
If n > 10 Then
  If n > 100 Then ShowMessage "big" Else ShowMessage "medium"
Else
  ShowMessage "small"
End If
For i = 1 To 3
  Select Case i
    Case 2
      Continue For
    Case Else
      ShowMessage "case " & IntToStr(i)
  End Select
Next
i = 0
Do While True
  Select Case i
    Case 3
      Exit Do
  End Select
  i = i + 1
Loop
ShowMessage i
ShowMessage (1 < 2) And (2 < 3)
ShowMessage (1 > 2) Or Not (2 > 3)
ShowMessage True Xor True
ShowMessage Not False
