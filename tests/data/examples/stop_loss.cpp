// Stop loss
{
  if (Num == 1) {
    SetOrder(0, 10000);
    // Equal and opposite to the lot above: 10000 - 10000 nets to 0.
    SetOrder(1.5700, -10000, 0, true, "П/И/1");
  }
}
[Config]
SyntaxType=C++Script
LayersCount=0
