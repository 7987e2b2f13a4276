// Weekly close
begin
  AddToLog(IntToStr(Num) + ' ' + FloatToStr(GetPeriodCandle(Num, 'неделя', _Close)) + ' ' + FloatToStr(GetPeriodCandle(Num - 1, 'неделя', _Close)) + ' ' + FloatToStr(GetPeriodCandle(Num, 'день', _Close)) + ' ' + FloatToStr(GetPeriodCandle(Num, '1 мин', _Close)));
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
