' Try/Catch/Finally, Throw, re-throw, ExceptionMessage, Finally on Continue For
Dim i As Integer
Try
  i = 0
  ShowMessage 10 \ i
  ShowMessage "not reached"
Catch
  ShowMessage "caught: " & ExceptionMessage
End Try
Try
  Throw "my error"
Catch E
  ShowMessage E.Message
End Try
Try
  Throw "created"
Catch E As Exception
  ShowMessage E
End Try
Try
  Try
    ShowMessage "body"
    Throw "inner"
  Finally
    ShowMessage "finally"
  End Try
Catch
  ShowMessage "outer " & ExceptionMessage
End Try
Try
  Try
    Throw "first"
  Catch
    ShowMessage "handling " & ExceptionMessage
    Throw
  End Try
Catch
  ShowMessage "re-raised " & ExceptionMessage
End Try
For i = 1 To 3
  Try
    If i = 2 Then Continue For
    ShowMessage i
  Finally
    ShowMessage "f" & i
  End Try
Next
ShowMessage "after " & ExceptionMessage & "."
Try
  ShowMessage "abc" * 2
Catch
  ShowMessage ExceptionMessage
End Try
Try
  ShowMessage 1 / 0
Catch
  ShowMessage ExceptionMessage
End Try
Try
  Try
    Throw "pending"
  Finally
    Throw "replaced"
  End Try
Catch
  ShowMessage ExceptionMessage
End Try
Throw "uncaught"
