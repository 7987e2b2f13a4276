' A ByRef parameter is an alias: what the routine writes is converted to the argument's own type
Dim total As Integer
Dim flag As Boolean
Dim text As String

Sub AddTo(ByRef target, amount)
  target = target + amount
End Sub

Sub SetTo(ByRef target, value)
  target = value
End Sub

AddTo total, 2.5
ShowMessage total
AddTo total, 1.2
ShowMessage total
SetTo flag, "true"
ShowMessage flag
SetTo text, 1.50
ShowMessage text & "|"
