' Fixed and dynamic arrays: bounds, ReDim Preserve keeping elements, LBound/UBound, 2-D
Dim a(1 To 5) As Integer
Dim r(2) As Double
Dim m(1 To 3, 1 To 4) As Integer
Dim d() As Integer
Dim names() As String
Dim i As Integer, j As Integer, s As Integer
Dim sum As Double

Function SumOf(v() As Integer) As Integer
  Dim k As Integer, total As Integer
  For k = LBound(v) To UBound(v)
    total = total + v(k)
  Next
  SumOf = total
End Function

Sub Fill(ByRef v() As Integer, value As Integer)
  Dim k As Integer
  For k = LBound(v) To UBound(v)
    v(k) = value + k
  Next
End Sub

For i = 1 To 5 : a(i) = i * i : Next
s = 0
For i = LBound(a) To UBound(a) : s = s + a(i) : Next
ShowMessage s
ShowMessage IntToStr(LBound(a)) & ".." & IntToStr(UBound(a))
ShowMessage Len(a)
ShowMessage r(1)
r(0) = 1.5 : r(1) = 2.25 : r(2) = -0.75
sum = 0
For i = 0 To 2 : sum = sum + r(i) : Next
ShowMessage sum
For i = 1 To 3
  For j = 1 To 4
    m(i, j) = i * 10 + j
  Next
Next
ShowMessage m(2, 3)
ShowMessage m[3, 4]
s = 0
For i = 1 To 3
  For j = 1 To 4
    s = s + m(i, j)
  Next
Next
ShowMessage s
ShowMessage Len(d)
ShowMessage UBound(d)
ReDim d(3)
ShowMessage IntToStr(LBound(d)) & ".." & IntToStr(UBound(d))
For i = 0 To UBound(d) : d(i) = (i + 1) * 100 : Next
ReDim Preserve d(5)
ShowMessage IntToStr(d(3)) & " " & IntToStr(d(4)) & " " & IntToStr(d(5))
SetLength(d, 2)
ShowMessage IntToStr(Len(d)) & " " & IntToStr(d(1))
ShowMessage SumOf(d)
ReDim Preserve d(4)
Fill d, 7
ShowMessage IntToStr(d(0)) & " " & IntToStr(d(4))
ShowMessage SumOf(d)
ReDim names(2)
names(0) = "EUR" : names(2) = "USD"
ShowMessage names(0) & "[" & names(1) & "]" & names(2)
SetLength(d, 0)
ShowMessage Len(d)
ReDim d(9)
For i = 0 To 9 : d(i) = 9 - i : Next
For i = 0 To 8
  For j = 0 To 8 - i
    If d(j) > d(j + 1) Then
      s = d(j) : d(j) = d(j + 1) : d(j + 1) = s
    End If
  Next
Next
s = 0
For i = 0 To 9 : s = s * 10 + d(i) : Next
ShowMessage s
