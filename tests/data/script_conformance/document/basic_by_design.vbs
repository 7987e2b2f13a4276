' Where BasicScript follows the engine's rules rather than Visual Basic's
Dim a(3), n As Integer
ShowMessage True + 1
ShowMessage CInt(True)
ShowMessage CInt(2.5)
ShowMessage CInt(2.1)
ShowMessage 2.5 \ 1
ShowMessage 7.5 Mod 2
ShowMessage Not 0
ShowMessage UBound(a) - LBound(a) + 1
n = 2.5
ShowMessage n
ShowMessage 1 + "2"
ShowMessage 1 & "2"
ShowMessage 2 ^ -2
ShowMessage -2 ^ 2
ShowMessage 1 / 3
ShowMessage FormatFloat("0.00", 2.675)
Try
  ShowMessage 1 \ 0
Catch e
  ShowMessage e
End Try
