' Select Case: Is relations, To ranges of numbers and texts, labels tried in order, selector evaluated once
Dim calls As Integer

Function Sel(v)
  calls = calls + 1
  Sel = v
End Function

Sub Classify(x)
  Select Case x
    Case Is < 0
      ShowMessage x & ": negative"
    Case 0, 1 To 9
      ShowMessage x & ": digit"
    Case 5
      ShowMessage x & ": never, 1 To 9 came first"
    Case Is >= 100, 42
      ShowMessage x & ": big or the answer"
    Case Else
      ShowMessage x & ": other"
  End Select
End Sub

Classify -3
Classify 0
Classify 5
Classify 9.5
Classify 42
Classify 1000
Classify 50
Select Case Sel("melon")
  Case "a" To "f" : ShowMessage "a-f"
  Case "g" To "n" : ShowMessage "g-n"
  Case Is <> "" : ShowMessage "later"
End Select
ShowMessage calls
Select Case Sel(3)
  Case 1 : ShowMessage "one"
  Case Sel(3) : ShowMessage "a label may call too"
End Select
ShowMessage calls
Select Case True
  Case 1 > 2 : ShowMessage "no"
  Case 2 > 1 : ShowMessage "first true condition"
End Select
Dim i
For i = 1 To 3
  Select Case i
    Case 2
      Exit For
  End Select
  ShowMessage "i = " & i
Next
