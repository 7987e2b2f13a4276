' Recursion, and the call-depth limit instead of a crash
Function Fib(n As Integer) As Integer
  If n < 2 Then
    Fib = n
  Else
    Fib = Fib(n - 1) + Fib(n - 2)
  End If
End Function

Function Depth(n As Integer) As Integer
  Depth = Depth(n + 1)
End Function

ShowMessage Fib(20)
ShowMessage Depth(0)
