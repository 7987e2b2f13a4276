' Int and Frac (C++Script has none: int is its keyword)
Dim x As Double
  ShowMessage(Int(7.9))
  ShowMessage(Int(- 7.9))
  ShowMessage(Frac(2.25))
  x = - 2.75
  ShowMessage(Int(x) + Frac(x))
  ShowMessage(Frac(x))
  ShowMessage(Int(1E20))
