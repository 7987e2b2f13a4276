' Try in Basic: the Catch variable and its .Message, errors thrown through calls, Finally on Exit For and Return
Dim i As Integer

Function Check(n)
  If n < 0 Then Throw "negative: " & n
  Check = Sqr(n)
End Function

Function Guarded(n)
  Try
    Return Check(n)
  Catch err
    Return "guarded " & err
  Finally
    ShowMessage "finally of " & n
  End Try
End Function

ShowMessage Guarded(3)
ShowMessage Guarded(-2)
For i = 1 To 5
  Try
    If i = 3 Then Exit For
  Finally
    ShowMessage "leaving " & i
  End Try
Next
ShowMessage "i = " & i
Try
  Check -1
Catch e As Exception
  ShowMessage e.Message & " / " & e
End Try
Try
  ShowMessage Mid("abc", 2)
  ShowMessage CInt("x")
Catch e
  ShowMessage "again e: " & e
End Try
Try
  Try
    Throw "inner"
  Catch e
    Throw "from the handler, after " & e
  End Try
Catch e
  ShowMessage e
End Try
Try
Finally
  ShowMessage "empty body"
End Try
