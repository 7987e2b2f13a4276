' runs: 3 -- globals without an initializer keep their values from one execution to the next
Dim Candles As Integer
Dim PerRun As Integer = 0
Dim Trail As String
Dim Untyped
Candles = Candles + 1
PerRun = PerRun + 1
Trail = Trail & "x"
Untyped = Untyped + 1
ShowMessage Candles & " " & PerRun & " " & Trail & " " & Untyped
