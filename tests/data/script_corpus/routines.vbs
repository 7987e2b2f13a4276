' Routines: ByRef parameters (also array elements), defaults, F = v and Return, Exit Sub, top-level Return
Dim g As Integer

Sub Swap(ByRef a As Integer, ByRef b As Integer)
  Dim t As Integer
  t = a
  a = b
  b = t
End Sub

Function Add(a As Integer, Optional b As Integer = 10) As Integer
  Add = a + b
End Function

Function Twice(ByVal x As Double) As Double
  Return x * 2
End Function

Sub Early(n As Integer)
  If n > 0 Then Exit Sub
  ShowMessage "n is not positive"
End Sub

Function Sign(n As Integer) As String
  If n < 0 Then Return "minus"
  Sign = "plus"
End Function

Sub Bump
  g = g + 1
End Sub

Function Fact(n As Integer) As Integer
  If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)
End Function

Function Maybe(x As Integer)
  If x > 0 Then Maybe = "positive"
End Function

Dim x, y As Integer
Dim arr(1 To 3) As Integer
x = 1
y = 2
Swap x, y
ShowMessage x & " " & y
ShowMessage Add(1)
ShowMessage Add(1, 2)
ShowMessage Twice(1.25)
Early 1
Early(0)
ShowMessage Sign(-1)
ShowMessage Sign(1)
Bump
Bump()
ShowMessage g
ShowMessage Fact(10)
arr(1) = 5
arr(3) = 7
Swap arr(1), arr(3)
ShowMessage arr(1) & " " & arr(3)
ShowMessage Add(2.4)
ShowMessage Maybe(1)
ShowMessage "[" & Maybe(0) & "]"
Return
ShowMessage "not reached"
