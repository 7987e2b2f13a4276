' Dim: the As types the names back to the previous As, initializers, arrays with bounds, ReDim [Preserve], Const, Name(...) as index or call
Const Base = 10, Half As Double = Base / 4
Dim a, b As Integer, c
Dim s As String = "init", k = 2
Dim v(3)
Dim w(1 To 2, -1 To 1), u(1) As Double
Dim d()
a = 2.4 : b = 2.4 : c = 2.4
ShowMessage a & " " & b & " " & c
ShowMessage s & " " & k & " " & Half
ShowMessage LBound(v) & ".." & UBound(v) & " " & LBound(w, 2) & ".." & UBound(w, 2)
v(0) = "zero" : v(3) = 3
w(2, -1) = 7
w(1, 1) = "1.5" : u(1) = "2.5"
ShowMessage v(0) & v(3) & " " & w(2, -1) + w(1, 1) & " " & w(1, 0) & " " & u(1) * 2
ShowMessage UBound(d) & " " & Len(d)
ReDim d(2)
d(0) = "a" : d(2) = "c"
ReDim Preserve d(1 To 4)
ShowMessage LBound(d) & ".." & UBound(d) & " [" & d(1) & d(2) & "]"
ReDim d(1)
ShowMessage "[" & d(0) & d(1) & "]"
Dim m As Variant
m = Array(10, "x", Array(1, 2))
ShowMessage UBound(m) & " " & m(1) & " " & m(2)(1) & " " & m[2][0]

Function Twice(n)
  Twice = n * 2
End Function

Dim Twice2(2)
Twice2(1) = Twice(21)
ShowMessage Twice2(1)
ShowMessage IsArray(v) & " " & IsEmpty(c) & " " & IsEmpty(Twice2(0))
v(4) = 1
