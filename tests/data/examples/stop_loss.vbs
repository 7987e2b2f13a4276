' Stop loss
If Num = 1 Then
  SetOrder 0, 10000
  SetOrder 1.5700, -10000, 0, True, "П/И/1"
End If
[Config]
SyntaxType=BasicScript
LayersCount=0
