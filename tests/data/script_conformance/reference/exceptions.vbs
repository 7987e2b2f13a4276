' Try/Catch/Finally, Throw with a message, nested handlers, errors in routines
Dim i As Integer, n As Integer
Dim log As String

Sub Check(v As Integer)
  If v < 0 Then Throw "negative: " & IntToStr(v)
End Sub

Function SafeDiv(a As Integer, b As Integer) As Integer
  Try
    SafeDiv = a \ b
  Catch
    SafeDiv = 0
  End Try
End Function

Function WithFinally(k As Integer) As String
  Dim r As String = "start"
  WithFinally = r
  Try
    If k = 1 Then Exit Function
    r = r & " body"
  Finally
    log = log & "[finally " & IntToStr(k) & "]"
  End Try
  WithFinally = r & " end"
End Function

Try
  Check 5
  ShowMessage "5 ok"
  Check -3
  ShowMessage "not reached"
Catch e
  ShowMessage "caught " & e
End Try
ShowMessage SafeDiv(7, 2)
ShowMessage SafeDiv(7, 0)
log = ""
ShowMessage WithFinally(0)
ShowMessage WithFinally(1)
ShowMessage log
log = ""
Try
  Try
    log = log & "a"
    Throw "inner"
  Finally
    log = log & "f"
  End Try
Catch e
  log = log & "(" & e.Message & ")"
End Try
ShowMessage log
Try
  Try
    Throw "first"
  Catch e
    Throw e & " then second"
  End Try
Catch e
  ShowMessage e
End Try
Try
  Try
    Throw "again"
  Catch
    ShowMessage "handler 1"
    Throw
  End Try
Catch e
  ShowMessage "handler 2: " & e
End Try
n = 0
For i = 1 To 5
  Try
    If i = 3 Then Continue For
    If i = 5 Then Exit For
    n = n + i
  Finally
    n = n + 100
  End Try
Next
ShowMessage n
n = 0
Try
  n = StrToInt("abc")
Catch
  n = -1
End Try
ShowMessage n
Try
  i = 0
  n = 10 Mod i
Catch
  ShowMessage "division failed"
End Try
Try
  ShowMessage "no error"
Catch
  ShowMessage "not reached"
End Try
ShowMessage "done"
