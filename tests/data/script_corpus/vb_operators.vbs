' Basic operators: ^ with a signed right operand, \ and Mod by rule R, & on any kinds, the precedence table, AndAlso/OrElse, IIf
Dim calls As Integer

Function T(v)
  calls = calls + 1
  T = v
End Function

ShowMessage 2 ^ -2
ShowMessage -2 ^ 2
ShowMessage 2 ^ 3 ^ 2
ShowMessage 2 ^ 0.5 * 2 ^ 0.5
ShowMessage 7.5 \ 2
ShowMessage -7 \ 2
ShowMessage 7 Mod 2.5
ShowMessage 10 - 2 * 3 \ 2 Mod 4
ShowMessage 1 + 2 & 3 + 4
ShowMessage 1.5 & True & Null & "|"
ShowMessage "a" & 1 = "a1"
ShowMessage Not 1 = 2
ShowMessage True Or False And False
ShowMessage True Xor True Or True
ShowMessage 6 And 3 Or 8
ShowMessage False AndAlso T(True)
ShowMessage True OrElse T(True)
ShowMessage calls
ShowMessage 5 AndAlso 0
ShowMessage 5 OrElse 0
ShowMessage IIf(calls = 0, T("yes"), T("no"))
ShowMessage calls
ShowMessage &HFF + &h10
ShowMessage .5 + 1E2
ShowMessage 0 ^ 0
ShowMessage 0 ^ -1
