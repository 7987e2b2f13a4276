' Sub and Function: ByRef and ByVal, arrays by value, Exit Function after F = v, Return in a Sub
Dim total
Dim text As String

Sub AddTo(ByRef target, ByVal amount)
  target = target + amount
  amount = 0
End Sub

Sub Fill(ByVal a(), ByRef b())
  a(0) = "changed"
  b(0) = "changed"
End Sub

Function FirstOver(limit As Integer) As Integer
  Dim i As Integer
  For i = 1 To 100
    FirstOver = i
    If i * i > limit Then Exit Function
  Next
  FirstOver = -1
End Function

Sub Report(msg As String, Optional times As Integer = 1, Optional suffix = "!")
  Dim i As Integer
  If times <= 0 Then Return
  For i = 1 To times
    ShowMessage msg & suffix
  Next
End Sub

Function Fib(n)
  If n < 2 Then Return n
  Return Fib(n - 1) + Fib(n - 2)
End Function

Dim amount As Double
amount = 2.5
AddTo total, amount
ShowMessage total & " " & amount
text = "x"
AddTo text, 5
ShowMessage text
Dim p(1), q(1)
p(0) = "kept" : q(0) = "kept"
Fill p, q
ShowMessage p(0) & " " & q(0)
ShowMessage FirstOver(50)
Report "once"
Report "twice", 2, "?"
Report "never", 0
ShowMessage Fib(15)
