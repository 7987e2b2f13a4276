' Random loops, branches, break and continue (gen_control.py 12)
Dim v0, v1, v2, v3, i0, i1, i2, i3, i4, w0, w1, w2, w3, w4, r0, r1, r2, r3, r4 As Integer
v0 = 3
v1 = -7
v2 = 12
v3 = 0
If ((v3 * 18) <= v1) Then
  If ((v2 + (-15)) = v1) Then
    Select Case (v1 - (-17))
      Case 4
        v0 = ((v3 Mod 3) Mod 3) Mod 1000
      Case -2
        If (((-13) Mod -5) > v1) Then
          v3 = v3 Mod 1000
        Else
          ShowMessage(v1)
          v2 = v2 Mod 1000
        End If
    End Select
  End If
  If ((v1 Mod 11) >= (v1 * (-20))) Then
    Select Case (v0 + 14)
      Case -1
        v2 = ((12 - v2) * (-10)) Mod 1000
      Case 0
        v0 = 12 Mod 1000
        ShowMessage(((v0 * (-12)) - (v1 * v3)))
    End Select
    If ((v0 Mod 11) > (20 * 16)) Then
      v1 = ((v3 Mod 3) + (v3 - (-13))) Mod 1000
      v3 = ((v2 * v0) + (20 * 3)) Mod 1000
    Else
      v3 = ((v2 * v1) + v2) Mod 1000
      If ((v3 * v1) = ((-6) + v3)) Then
        ShowMessage(((v3 + 20) * (v1 - v0)))
        v2 = 18 Mod 1000
        v2 = v0 Mod 1000
        If ((v3 * v3) >= (v1 - (-13))) Then
          v0 = (((-1) * (-7)) * (v0 + v1)) Mod 1000
          v1 = ((14 - 18) * (14 * v0)) Mod 1000
          v1 = ((v3 Mod 11) Mod 3) Mod 1000
        End If
      Else
        v2 = (((-12) * v1) Mod 3) Mod 1000
        v0 = (16 - (v3 + 9)) Mod 1000
      End If
    End If
    w2 = 0
    While w2 < 3
      w2 = w2 + 1
      If ((v0 * 18) > v1) Then
        Exit While
      End If
      v3 = ((v3 * v2) Mod 3) Mod 1000
      v3 = v3 Mod 1000
    Wend
  End If
  ShowMessage((v3 + v2))
  If ((v3 Mod 7) > ((-11) * v2)) Then
    v2 = (((-10) + (-15)) + ((-6) - v1)) Mod 1000
    v2 = (((-1) Mod 11) - v3) Mod 1000
    If (v3 <= (v2 * v0)) Then
      v2 = ((v1 Mod -5) - (v3 + v2)) Mod 1000
      v1 = 4 Mod 1000
      v2 = (v2 - ((-12) * 15)) Mod 1000
    Else
      v3 = (-9) Mod 1000
      If ((4 + v3) < v3) Then
        v2 = (13 - ((-6) * v2)) Mod 1000
        If ((3 * 2) <> v0) Then
          If (((v2 - (-6)) = ((-2) + v3)) AndAlso ((v3 + v0) <= (v0 * 3))) Then
            v0 = (0 + 0) Mod 1000
            v1 = ((7 + 1) + (v2 + v0)) Mod 1000
            ShowMessage((((-6) Mod 3) * (v1 Mod 7)))
            ShowMessage((((-12) - v1) Mod 11))
          End If
        End If
        v3 = v0 Mod 1000
        v3 = ((v1 - (-11)) Mod 3) Mod 1000
      End If
    End If
    v2 = (v3 - (v0 - 9)) Mod 1000
  End If
End If
If (((v2 - v3) <= v0) OrElse ((20 - v1) < (v1 + v1))) Then
  If (((-16) - 5) = v0) Then
    v0 = (-4) Mod 1000
    ShowMessage(((7 + 6) - ((-14) * v2)))
  Else
    r2 = 0
    Do
      r2 = r2 + 1
      v0 = v1 Mod 1000
      v3 = (((-15) Mod 7) Mod 11) Mod 1000
      v3 = ((v1 - v3) * ((-16) - v0)) Mod 1000
      ShowMessage(((v2 * v0) + v2))
    Loop Until r2 >= 3
    v3 = 19 Mod 1000
    w2 = 0
    While w2 < 5
      w2 = w2 + 1
      v0 = (v0 - (19 - v0)) Mod 1000
      If (v3 <= (v1 + v0)) Then
        Exit While
      End If
    Wend
  End If
Else
  v1 = ((v3 - 1) + (v0 + (-17))) Mod 1000
End If
If ((v3 Mod 7) = (v1 Mod 3)) Then
  w1 = 0
  While w1 < 2
    w1 = w1 + 1
    w2 = 0
    While w2 < 1
      w2 = w2 + 1
      v0 = 19 Mod 1000
      v3 = (((-10) Mod 7) Mod -5) Mod 1000
      If ((v0 - (-5)) <= (6 * v3)) Then
        Continue While
      End If
      ShowMessage(((v0 + v0) + v0))
    Wend
    v0 = ((4 + v2) Mod 3) Mod 1000
  Wend
  v3 = 20 Mod 1000
  If (v1 >= v3) Then
    w2 = 0
    While w2 < 5
      w2 = w2 + 1
      v0 = ((v3 Mod 11) - (v1 Mod 7)) Mod 1000
    Wend
    ShowMessage(((v1 * v3) + (v3 - 12)))
  End If
  ShowMessage(v3)
End If
For i0 = -2 To 4
  ShowMessage(i0)
  v0 = v3 Mod 1000
  v3 = ((3 + v3) + 16) Mod 1000
  If (v3 < (v1 - v1)) Then
    Exit For
  End If
Next
w0 = 0
While w0 < 4
  w0 = w0 + 1
  v0 = (v1 + ((-8) * 7)) Mod 1000
  v1 = (v3 - v1) Mod 1000
  r1 = 0
  Do
    r1 = r1 + 1
    v2 = v0 Mod 1000
    If ((v1 + 7) >= (v2 Mod -5)) Then
      v2 = ((v1 + v2) * (v1 * v2)) Mod 1000
      If (((v2 - (-3)) = (v1 + 7)) OrElse (v3 >= (v1 Mod 3))) Then
        Continue Do
      End If
      ShowMessage(7)
    Else
      If ((((-6) - 9) = ((-4) Mod 3)) OrElse (((-7) * v2) <> v1)) Then
        Exit Do
      End If
    End If
  Loop Until r1 >= 2
  v3 = ((15 * v0) - (v0 * v2)) Mod 1000
Wend
v0 = ((v3 + v2) Mod 11) Mod 1000
v0 = ((v3 Mod 7) * (v1 * v0)) Mod 1000
If ((v0 <= (v3 + v3)) OrElse (((-14) * (-6)) <> v3)) Then
  If ((v3 * (-18)) <= (v2 Mod 3)) Then
    If (((v1 + v2) > (v2 Mod -5)) OrElse ((v0 Mod 3) < (v3 + (-20)))) Then
      ShowMessage(v1)
      v1 = (((-9) Mod 11) * v0) Mod 1000
      v2 = (v3 + (-4)) Mod 1000
    Else
      v0 = v1 Mod 1000
      ShowMessage(((2 - v1) * ((-14) Mod 3)))
      ShowMessage(((v2 Mod 11) - (13 * (-4))))
    End If
  Else
    Select Case v2
      Case 5
        v3 = 11 Mod 1000
        v1 = ((v3 - 9) * v1) Mod 1000
    End Select
  End If
Else
  v0 = ((v0 + v1) * (2 * v2)) Mod 1000
End If
r0 = 0
Do
  r0 = r0 + 1
  Select Case v3
    Case 1
      Select Case (v0 - v1)
        Case -1
          ShowMessage(((8 Mod 7) * v2))
        Case 3
          v1 = v0 Mod 1000
        Case 0
          If ((v3 * v2) < v1) Then
            v1 = ((v0 * (-6)) + ((-17) - v1)) Mod 1000
            v1 = ((v3 Mod 3) + 2) Mod 1000
            v0 = ((v2 * (-11)) - (v3 + (-11))) Mod 1000
            ShowMessage(v0)
          End If
          If ((v3 Mod 7) < v2) Then
            v1 = v2 Mod 1000
            ShowMessage(v1)
            v3 = ((-20) Mod 7) Mod 1000
            ShowMessage((-2))
          End If
      End Select
    Case -2
      r2 = 0
      Do
        r2 = r2 + 1
        v0 = ((-12) Mod 3) Mod 1000
        v2 = 16 Mod 1000
      Loop Until r2 >= 1
      r2 = 0
      Do
        r2 = r2 + 1
        v2 = v2 Mod 1000
        v1 = (v0 Mod 7) Mod 1000
        If (v0 <= (2 + (-16))) Then
          Continue Do
        End If
        v2 = (v0 - (v1 - 8)) Mod 1000
      Loop Until r2 >= 3
    Case Else
      If ((-11) = v1) Then
        v1 = (((-5) Mod -5) * (v2 Mod 7)) Mod 1000
        v2 = ((13 - v3) * ((-3) - v1)) Mod 1000
        ShowMessage(v3)
      Else
        v1 = (((-14) - (-16)) * (v1 Mod 3)) Mod 1000
        v2 = (v1 + (v2 + v2)) Mod 1000
      End If
  End Select
  ShowMessage(((v3 * v0) Mod 11))
Loop Until r0 >= 2
If (((v1 + v3) >= (3 + v1)) AndAlso ((v1 - (-13)) = (v0 Mod 3))) Then
  v2 = (-8) Mod 1000
  v2 = (-10) Mod 1000
  Select Case (v2 Mod 11)
    Case -3
      If ((6 Mod -5) < (15 Mod 11)) Then
        v0 = v2 Mod 1000
        v1 = v1 Mod 1000
        v1 = (((-5) + 5) * v2) Mod 1000
        v3 = (-15) Mod 1000
      End If
      v1 = v1 Mod 1000
    Case -2
      r2 = 0
      Do
        r2 = r2 + 1
        v2 = v2 Mod 1000
      Loop Until r2 >= 2
      If ((14 Mod 11) >= (v0 - 1)) Then
        If (((1 + 12) >= 12) AndAlso ((v0 Mod -5) > (v3 + v1))) Then
          If (((v3 * v3) <> (v0 - v1)) AndAlso ((1 Mod 11) > v1)) Then
            v0 = ((-14) Mod 7) Mod 1000
            v1 = ((v2 + 12) * (v1 Mod 3)) Mod 1000
            ShowMessage(v3)
          End If
          v0 = ((v2 Mod 3) * (v0 + v0)) Mod 1000
          v1 = (11 - (10 + v0)) Mod 1000
          ShowMessage(v2)
        End If
      Else
        v3 = (v2 Mod 3) Mod 1000
        v0 = ((v3 + v0) + (-15)) Mod 1000
        v0 = (((-7) + v0) * (v2 * 20)) Mod 1000
        v0 = v1 Mod 1000
      End If
    Case Else
      Select Case ((-10) + 0)
        Case 0
          v2 = (v3 - (v1 Mod 11)) Mod 1000
          ShowMessage((v0 Mod 3))
        Case Else
          v1 = (v3 + (v3 - v1)) Mod 1000
      End Select
  End Select
End If
For i0 = 0 To 5
  ShowMessage(i0)
  r1 = 0
  Do
    r1 = r1 + 1
    For i2 = -1 To -1
      ShowMessage(i2)
      v1 = v3 Mod 1000
      ShowMessage((((-19) Mod -5) Mod -5))
      ShowMessage(((4 Mod -5) * v0))
    Next
    v3 = (v2 - v3) Mod 1000
  Loop Until r1 >= 3
Next
ShowMessage((-2))
ShowMessage(v0 + v1 + v2 + v3)
