' Real arithmetic and the general format of FloatToStr
Dim x As Double, y As Double, s As Double
Dim i As Integer
  ShowMessage(7 / 2)
  ShowMessage(6 / 2)
  x = 0.1 : y = 0.2
  ShowMessage(x + y)
  ShowMessage(FloatToStr(x + y))
  x = 1 : y = 3
  ShowMessage(x / y)
  ShowMessage(2 / 3)
  ShowMessage(- 2 / 3)
  x = 1.5
  ShowMessage(x * 2)
  ShowMessage(x * 1.1)
  ShowMessage(1.1 * 1.1)
  x = 1E15
  ShowMessage(x)
  ShowMessage(x - 1)
  x = 123456789012345678
  ShowMessage(x)
  x = 0.0001
  ShowMessage(x)
  x = 0.00012
  ShowMessage(x)
  x = 1.5E-10
  ShowMessage(x)
  x = - 2.5E20
  ShowMessage(x)
  x = 100
  ShowMessage(x)
  x = 1.23456789012345678
  ShowMessage(x)
  x = 99999.99999
  ShowMessage(x)
  s = 0
  For i = 1 To 10 : s = s + 0.1 : Next
  ShowMessage(s)
  ShowMessage(s = 1)
  s = 0
  For i = 1 To 1000 : s = s + i * 0.5 : Next
  ShowMessage(s)
  x = 1.23 : y = 1.2
  ShowMessage(x - y)
  ShowMessage(Sqrt(2))
  ShowMessage(Sqrt(16))
  ShowMessage(Power(2, 10))
  ShowMessage(Power(2, - 2))
  ShowMessage(Power(2.5, 2))
  ShowMessage(Trunc(7.9))
  ShowMessage(Trunc(- 7.9))
  ShowMessage(Abs(- 2.5))
  ShowMessage(Max(1.5, 2))
  ShowMessage(Min(1.5, 2))
  ShowMessage(Exp(0))
  ShowMessage(Ln(1))
  ShowMessage(Exp(1))
  ShowMessage(Ln(10))
  ShowMessage(Sin(0))
  ShowMessage(Cos(0))
  ShowMessage(ArcTan(1) * 4)
  ShowMessage(Pi)
  i = 3
  ShowMessage(i / 4)
  ShowMessage(i * 1.0)
  ShowMessage(i + 0.5)
  ShowMessage(2 = 2.0)
  ShowMessage(1 / 4 < 0.3)
  ShowMessage(- 0.5 * 0)
