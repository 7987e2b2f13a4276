// MA Cross SL-TP
// Пересечение скользящих средних 10/30. Вход стоп-ордером в 10 пунктах от цены,
// стоп-лосс и тейк-профит связаны с ним: ждут его исполнения (П/И) и снимают друг друга (В/О).
const int Lot = 10000;
const int StopPoints = 40;
const int TakePoints = 80;
double PrevFast, PrevSlow;
double Fast, Slow, Entry;
{
  Fast = Move(10, _Close);
  Slow = Move(30, _Close);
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
}
[Config]
SyntaxType=C++Script
LayersCount=2
