// Five layers
// Пять скользящих средних, по одной на слой: память графика с пятью слоями.
begin
  Layers[1, 1] := Move(5, _Close);
  Layers[2, 1] := Move(10, _Close);
  Layers[3, 1] := Move(20, _Close);
  Layers[4, 1] := Move(30, _Close);
  Layers[5, 1] := Move(50, _Close);
end.
[Config]
SyntaxType=PascalScript
LayersCount=5
