// Candle coding
var
  s: string;
begin
  s := IntToStr(Num) + ':';
  s := s + ' code ' + FloatToStr(Get(_Code, 1, 0, 0, 5, -1, -1, -1, 1));
  s := s + ' type ' + FloatToStr(Get(_Type, 1, 0, 0, 5, -1, -1, -1, 1));
  s := s + ' body ' + FloatToStr(Get(_Body, 1, 0, 0, 5, -1, -1, -1, 1));
  s := s + ' up ' + FloatToStr(Get(_ShadowUp, 1, 0, 0, 5, -1, -1, -1, 1));
  s := s + ' down ' + FloatToStr(Get(_ShadowDown, 1, 0, 0, 5, -1, -1, -1, 1));
  s := s + ' signal ' + FloatToStr(Get(_Signal, 1, 0, _Bottom, 5, -1, -1, -1, 1));
  s := s + ' top ' + FloatToStr(Get(_Signal, 1, 0, _Top, 5, -1, -1, -1, 1));
  s := s + ' col2 ' + FloatToStr(Get(_Signal, 1, 0, 2, 5, -1, -1, -1, 1));
  s := s + ' body2 ' + FloatToStr(Get(_Body, 2, 0, 0, 5, -1, -1, -1, 1));
  s := s + ' level ' + FloatToStr(Get(_Level, 1, 0, 1.4995, 5));
  s := s + ' p14 ' + FloatToStr(Get(14, 1, 0, 0, 5, -1, -1, -1, 1));
  s := s + ' high3 ' + FloatToStr(Get(_High, 3)) + ' low3 ' + FloatToStr(Get(_Low, 3)) + ' open3 ' + FloatToStr(Get(_Open, 3)) + ' vol3 ' + FloatToStr(Get(_Volume, 3));
  AddToLog(s);
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
