// MA Cross SL-TP
// Пересечение скользящих средних 10/30. Вход стоп-ордером в 10 пунктах от цены,
// стоп-лосс и тейк-профит связаны с ним: ждут его исполнения (П/И) и снимают друг друга (В/О).
const
  Lot = 10000;
  StopPoints = 40;
  TakePoints = 80;
var
  PrevFast, PrevSlow: real;
  Fast, Slow, Entry: real;
begin
  Fast := Move(10, _Close);
  Slow := Move(30, _Close);
  Layers[1, 1] := Fast;
  Layers[1, 3] := clRed;
  Layers[2, 1] := Slow;
  Layers[2, 3] := clBlue;
  if (Num > MinCandle + 30) and (OpenLot = 0) then
    if (PrevFast <= PrevSlow) and (Fast > Slow) then
    begin
      DeleteOrders;
      Entry := AddItems(Get(_Close), 10);
      SetOrder(Entry, Lot, 0, True, '', 1);
      SetOrder(Entry, -Lot, -StopPoints, False, 'П/И/1 В/О/3', 2);
      SetOrder(Entry, -Lot, TakePoints, False, 'П/И/1 В/О/2', 3);
    end
    else if (PrevFast >= PrevSlow) and (Fast < Slow) then
    begin
      DeleteOrders;
      Entry := AddItems(Get(_Close), -10);
      SetOrder(Entry, -Lot, 0, True, '', 1);
      SetOrder(Entry, Lot, StopPoints, True, 'П/И/1 В/О/3', 2);
      SetOrder(Entry, Lot, -TakePoints, True, 'П/И/1 В/О/2', 3);
    end;
  PrevFast := Fast;
  PrevSlow := Slow;
end.
[Config]
SyntaxType=PascalScript
LayersCount=2
