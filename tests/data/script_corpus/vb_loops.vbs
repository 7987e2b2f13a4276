' For/Next with Step (bounds and step evaluated once, in order), the Do and While forms, Exit and Continue by loop kind
Dim trace As String
Dim i, j, n As Integer
Dim x As Double

Function V(name, value)
  trace = trace & name
  V = value
End Function

For i = V("a", 1) To V("b", 10) Step V("s", 4)
  trace = trace & i
Next
ShowMessage trace & " then " & i
n = 3
For i = 1 To n
  n = 1
  trace = trace & "."
Next
ShowMessage trace
For x = 1 To 2 Step 0.25 : Next
ShowMessage x
For x = 1 To 0 Step -0.5 : Next
ShowMessage x
n = 0
For i = 1 To 3
  Do
    n = n + 1
    If n = 2 Then Exit For
  Loop
Next
ShowMessage "Exit For through Do: i = " & i & ", n = " & n
n = 0
Do While n < 6
  n = n + 1
  For j = 1 To 5
    If n Mod 2 = 0 Then Continue Do
  Next
  trace = "odd " & n
Loop
ShowMessage trace & " / " & n
n = 0
Do Until n >= 3
  n = n + 1
Loop
ShowMessage "Do Until: " & n
Do
  n = n - 1
Loop While n > 0
ShowMessage "Loop While: " & n
Do
  n = n + 1
Loop Until True
ShowMessage "body once: " & n
n = 0
While True
  n = n + 1
  If n > 4 Then Exit While
End While
ShowMessage "Exit While: " & n
n = 0
Do
  n = n + 1
  While n < 10
    If n = 5 Then Exit Do
    n = n + 1
  Wend
Loop
ShowMessage "Exit Do through While: " & n
For i = 1 To 3 Step 0
Next
