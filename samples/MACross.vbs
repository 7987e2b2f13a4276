' MA Cross SL-TP
' Пересечение скользящих средних 10/30. Вход стоп-ордером в 10 пунктах от цены,
' стоп-лосс и тейк-профит связаны с ним: ждут его исполнения (П/И) и снимают друг друга (В/О).
Const Lot = 10000
Const StopPoints = 40
Const TakePoints = 80
Dim PrevFast, PrevSlow As Double
Dim Fast As Double = Move(10, _Close)
Dim Slow As Double = Move(30, _Close)
Dim Entry As Double
Layers[1, 1] = Fast
Layers(1, 3) = clRed
Layers(2, 1) = Slow
Layers(2, 3) = clBlue
If Num > MinCandle + 30 And OpenLot = 0 Then
  If PrevFast <= PrevSlow And Fast > Slow Then
    DeleteOrders
    Entry = AddItems(Get(_Close), 10)
    SetOrder Entry, Lot, 0, True, "", 1
    SetOrder Entry, -Lot, -StopPoints, False, "П/И/1 В/О/3", 2
    SetOrder Entry, -Lot, TakePoints, False, "П/И/1 В/О/2", 3
  ElseIf PrevFast >= PrevSlow And Fast < Slow Then
    DeleteOrders
    Entry = AddItems(Get(_Close), -10)
    SetOrder Entry, -Lot, 0, True, "", 1
    SetOrder Entry, Lot, StopPoints, True, "П/И/1 В/О/3", 2
    SetOrder Entry, Lot, -TakePoints, True, "П/И/1 В/О/2", 3
  End If
End If
PrevFast = Fast
PrevSlow = Slow
[Config]
SyntaxType=BasicScript
LayersCount=2
