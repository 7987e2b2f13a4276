' Rule L: bitwise on two Integers, else Boolean with short-cut for And/Or; Xor evaluates both
Dim calls As Integer

Function T(v As Boolean) As Boolean
  calls = calls + 1
  T = v
End Function

ShowMessage 5 And 3
ShowMessage 5 Or 3
ShowMessage 5 Xor 3
ShowMessage Not 5
ShowMessage Not True
ShowMessage False And T(True)
ShowMessage calls
ShowMessage True Or T(True)
ShowMessage calls
ShowMessage True And T(False)
ShowMessage calls
ShowMessage False Xor T(True)
ShowMessage calls
ShowMessage 1 And True
ShowMessage 0 Or False
' Basic has no shift operators: the same shifts as powers of two, the count taken modulo 64
ShowMessage 1 * CInt(2 ^ 4)
ShowMessage -16 \ CInt(2 ^ 2)
ShowMessage 1 * CInt(2 ^ (65 Mod 64))
If 1 < 2 And 2 < 3 Then ShowMessage "both"
