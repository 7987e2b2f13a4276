// Candle Painter
// Рисует скользящую среднюю и отметки над максимумами, красит свечи по положению к средней.
double Average;
{
  Average = Move(20, _Close);
  Layers[1][1] = Average;
  Layers[1][2] = 2;
  Layers[1][3] = clPurple;
  Layers[1][4] = psSolid;
  Layers[2][1] = AddItems(Get(_High), 10);
  Layers[2][3] = clTeal;
  Layers[2][4] = psDot;
  Layers[2][5] = 1;
  if (Average > 0) {
    if (Get(_Close) > Average)
      CandleColor = clGreen;
    else
      CandleColor = clRed;
  }
}
[Config]
SyntaxType=C++Script
LayersCount=2
