' Loss then win
If Num = 1 Or Num = 3 Then SetLot = 10000
If Num = 2 Or Num = 4 Then SetLot = -10000
AddToLog IntToStr(Num) & " " & VarToStr(OpenLot) & " " & FloatToStr(Account) & " " & VarToStr(GetOrder(oState, 1))
[Config]
SyntaxType=BasicScript
