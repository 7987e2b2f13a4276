// MA Cross SL-TP
// Пересечение скользящих средних 10/30. Вход стоп-ордером в 10 пунктах от цены,
// стоп-лосс и тейк-профит связаны с ним: ждут его исполнения (П/И) и снимают друг друга (В/О).
const Lot = 10000;
const StopPoints = 40;
const TakePoints = 80;
var PrevFast, PrevSlow;
var Fast = Move(10, _Close);
var Slow = Move(30, _Close);
var Entry;
Layers[1, 1] = Fast;
Layers[1, 3] = clRed;
Layers[2][1] = Slow;
Layers[2][3] = clBlue;
if (Num > MinCandle + 30 && OpenLot == 0) {
  if (PrevFast <= PrevSlow && Fast > Slow) {
    DeleteOrders();
    Entry = AddItems(Get(_Close), 10);
    SetOrder(Entry, Lot, 0, true, "", 1);
    SetOrder(Entry, -Lot, -StopPoints, false, "П/И/1 В/О/3", 2);
    SetOrder(Entry, -Lot, TakePoints, false, "П/И/1 В/О/2", 3);
  } else if (PrevFast >= PrevSlow && Fast < Slow) {
    DeleteOrders();
    Entry = AddItems(Get(_Close), -10);
    SetOrder(Entry, -Lot, 0, true, "", 1);
    SetOrder(Entry, Lot, StopPoints, true, "П/И/1 В/О/3", 2);
    SetOrder(Entry, Lot, -TakePoints, true, "П/И/1 В/О/2", 3);
  }
}
PrevFast = Fast;
PrevSlow = Slow;
[Config]
SyntaxType=JScript
LayersCount=2
