' Subs and functions: ByRef, Optional parameters, Exit Function, recursion
Dim g As Integer, a As Integer, b As Integer
Dim s As String

Sub Swap(ByRef x As Integer, ByRef y As Integer)
  Dim t As Integer
  t = x : x = y : y = t
End Sub

Function Add(x As Integer, Optional y As Integer = 10, Optional z As Integer = 100) As Integer
  Add = x + y + z
End Function

Function Describe(name As String, Optional value As Double = 1.5) As String
  Describe = name & "=" & FloatToStr(value)
End Function

Sub Bump(ByRef n As Integer, Optional by As Integer = 1)
  n = n + by
End Sub

Sub Append(ByRef t As String, part As String)
  t = t & part
End Sub

Function Fact(n As Integer) As Long
  If n <= 1 Then
    Fact = 1
  Else
    Fact = n * Fact(n - 1)
  End If
End Function

Function Fib(n As Integer) As Integer
  If n < 2 Then
    Fib = n
    Exit Function
  End If
  Fib = Fib(n - 1) + Fib(n - 2)
End Function

Function FirstOver(limit As Integer) As Integer
  Dim i As Integer
  FirstOver = -1
  For i = 1 To 1000
    If i * i > limit Then Return i
  Next
End Function

Function Gcd(x As Integer, y As Integer) As Integer
  If y = 0 Then Return x
  Return Gcd(y, x Mod y)
End Function

Function Ackermann(m As Integer, n As Integer) As Integer
  If m = 0 Then
    Ackermann = n + 1
  ElseIf n = 0 Then
    Ackermann = Ackermann(m - 1, 1)
  Else
    Ackermann = Ackermann(m - 1, Ackermann(m, n - 1))
  End If
End Function

Function IsOdd(n As Integer) As Boolean
  If n = 0 Then IsOdd = False Else IsOdd = IsEven(n - 1)
End Function

Function IsEven(n As Integer) As Boolean
  If n = 0 Then IsEven = True Else IsEven = IsOdd(n - 1)
End Function

Sub CountCalls()
  g = g + 1
End Sub

Function NoResultSet(k As Integer) As Integer
  If k > 0 Then NoResultSet = k
End Function

Function Twice(x As Double) As Double
  Twice = x * 2
End Function

a = 1 : b = 2
Swap a, b
ShowMessage IntToStr(a) & " " & IntToStr(b)
ShowMessage Add(1)
ShowMessage Add(1, 2)
ShowMessage Add(1, 2, 3)
ShowMessage Describe("lot")
ShowMessage Describe("lot", 0.25)
Bump a
Bump a, 5
ShowMessage a
s = "ab"
Append s, "cd"
Append s, s
ShowMessage s
ShowMessage Fact(20)
ShowMessage Fib(20)
ShowMessage FirstOver(50)
ShowMessage FirstOver(2000000)
ShowMessage Gcd(1071, 462)
ShowMessage Ackermann(2, 3)
ShowMessage IsOdd(7)
ShowMessage IsEven(7)
g = 0
CountCalls
CountCalls()
ShowMessage g
ShowMessage NoResultSet(5)
ShowMessage Twice(3)
ShowMessage Twice(1.25)
