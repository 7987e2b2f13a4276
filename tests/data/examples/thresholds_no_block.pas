// Thresholds
begin
  AddToLog(FloatToStr(Get(_ShadowUp, 1, 0, 0, 5, -1, -1, -1, 1)));
end.
