' runs: 3 - a Dim without initializer keeps its value between executions, one with an initializer assigns every time
Dim Candles As Integer
Dim PerRun As Integer = 0
Dim Log, Untyped

Function Counter()
  Dim calls As Integer
  calls = calls + 1
  Counter = calls
End Function

Candles = Candles + 1 : PerRun = PerRun + 1
Untyped = Untyped + 1
Log = Log & Candles
If Candles = 2 Then
  Dim Late As String = "late"
End If
ShowMessage Candles & " " & PerRun & " " & Untyped & " " & Log & " [" & Late & "] " & Counter() & Counter()
