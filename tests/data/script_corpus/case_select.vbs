' Select Case: lists, ranges, Case Else, text and real selectors, Exit Do inside Select leaves the loop
Dim i As Integer
Dim s As String
For i = 0 To 7
  Select Case i
    Case 0
      ShowMessage "zero"
    Case 1, 3
      ShowMessage "one or three"
    Case 4 To 6
      ShowMessage "four to six"
      If i = 5 Then ShowMessage "five"
    Case Else
      ShowMessage "other " & i
  End Select
Next
s = "b"
Select Case s
  Case "a" : ShowMessage "A"
  Case "b" : ShowMessage "B"
End Select
Select Case 2.0
  Case 2
    ShowMessage "two"
End Select
Select Case 9
  Case 1
    ShowMessage "never"
End Select
i = 0
Do While True
  i = i + 1
  Select Case i
    Case 3
      Exit Do
  End Select
Loop
ShowMessage i
