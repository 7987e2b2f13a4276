' Channel Breakout
' Пробой ценового канала за ChannelLen свечей, выход по каналу за ExitLen свечей.
' Внешние параметры ChannelLen и ExitLen подбираются циклом автоподстановок.
Dim Upper, Lower, ExitLow, ExitHigh, Price As Double
Dim Len_ As Integer = ChannelLen
Dim ExLen As Integer = ExitLen
If Num > MinCandle + Len_ Then
  Upper = PriceChannel(Len_, _High, Num - 1)
  Lower = PriceChannel(Len_, _Low, Num - 1)
  ExitLow = PriceChannel(ExLen, _Low, Num - 1)
  ExitHigh = PriceChannel(ExLen, _High, Num - 1)
  Price = Get(_Close)
  Layers(1, 1) = Upper
  Layers(1, 3) = clGreen
  Layers(2, 1) = Lower
  Layers(2, 3) = clMaroon
  If OpenLot = 0 Then
    If Price > Upper Then
      SetLot = 10000
    ElseIf Price < Lower Then
      SetLot = -10000
    End If
  ElseIf OpenLot > 0 And Price < ExitLow Then
    SetLot = -OpenLot
  ElseIf OpenLot < 0 And Price > ExitHigh Then
    SetLot = -OpenLot
  End If
End If
[Config]
SyntaxType=BasicScript
LayersCount=2
[ForeignParams]
ChannelLen=20, 1, 10, 30, 10, 10 // длина канала входа
ExitLen=10, 1, 5, 10, 5, 5 // длина канала выхода
