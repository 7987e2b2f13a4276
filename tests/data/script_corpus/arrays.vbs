' Arrays: fixed and multi-dimensional, a(i)(j) as a(i, j), dynamic with ReDim and SetLength, copies, Array(...)
Dim a(1 To 5) As Integer
Dim m(1 To 3, 1 To 4) As Double
Dim n(1, 2) As Integer
Dim d() As String
Dim v
Dim i, j As Integer
For i = 1 To 5 : a(i) = i * i : Next
ShowMessage a(3)
ShowMessage LBound(a)
ShowMessage UBound(a)
For i = 1 To 3
  For j = 1 To 4
    m(i, j) = i + j / 10
  Next
Next
ShowMessage m(2, 3)
ShowMessage m(3)(4)
n(1, 2) = 12
ShowMessage n(1)(2)
ShowMessage UBound(n, 2)
ShowMessage Len(d)
ShowMessage UBound(d)
ReDim Preserve d(2)
d(0) = "x"
d(2) = "z"
ShowMessage d(0) & d(1) & d(2)
SetLength d, 2
ShowMessage Len(d)
ShowMessage d(0)
v = a
v(1) = 100
ShowMessage a(1)
ShowMessage v(1)
a(1) = 2.5
ShowMessage a(1)
v = Array(1, "two", 3.5)
ShowMessage v(1)
ShowMessage Len(v)
ShowMessage a(6)
