' Operands are evaluated left to right: a call on the right that changes the left variable does not change the left value
Dim x As Integer
Dim s As String

Function Bump() As Integer
  x = x + 10
  Bump = 5
End Function

Function AddX() As String
  s = s & "x"
  AddX = "y"
End Function

x = 1
If x < Bump Then ShowMessage "old x" Else ShowMessage "new x"
x = 1
ShowMessage x + Bump
ShowMessage x
s = "a"
s = s & AddX
ShowMessage s
