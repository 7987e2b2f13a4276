// Loss then win
{
  // For Num above 4 neither condition matches, so SetLot is not assigned.
  if (Num == 1 || Num == 3) SetLot = 10000;
  if (Num == 2 || Num == 4) SetLot = -10000;
  AddToLog(IntToStr(Num) + " " + VarToStr(OpenLot) + " " + FloatToStr(Account) + " " + VarToStr(GetOrder(oState, 1)));
}
[Config]
SyntaxType=C++Script
