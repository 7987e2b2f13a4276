' A Step loop ends on the first value past the limit; the step is evaluated once
Dim i As Integer, s As Integer, t As String
For i = 1 To 10 Step 3
Next
ShowMessage i
For i = 10 To 1 Step -4
Next
ShowMessage i
s = 2
t = ""
For i = 1 To 9 Step s
  s = 100
  t = t & i & ","
Next
ShowMessage t & " " & i
Dim x As Double
t = ""
For x = 0 To 1 Step 0.25
  t = t & x & ";"
Next
ShowMessage t
Try
  For i = 1 To 3 Step 0
  Next
Catch e
  ShowMessage e
End Try
