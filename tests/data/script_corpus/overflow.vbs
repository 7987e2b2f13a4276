' Floating-point overflow, Integer overflow, division by zero
Dim i As Integer
Dim r As Double
r = 1E300
Try
  r = r * 1E300
Catch
  ShowMessage ExceptionMessage
End Try
Try
  i = 1E19
Catch
  ShowMessage ExceptionMessage
End Try
Try
  ShowMessage 5 Mod 0
Catch
  ShowMessage ExceptionMessage
End Try
Try
  ShowMessage 0 / 0
Catch
  ShowMessage ExceptionMessage
End Try
ShowMessage r
i = 3000000000 * 4000000000
