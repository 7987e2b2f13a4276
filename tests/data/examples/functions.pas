// Functions
begin
  if Num = 1 then
  begin
    AddToLog('SetSpread ' + FloatToStr(SetSpread(1.5760, 'EUR/USD')) + ' ' + FloatToStr(SetSpread(1.5763, 'EUR/USD', False, True)) + ' ' + FloatToStr(SetSpread(1.57604, 'EUR/USD', True, True)) + ' ' + FloatToStr(SetSpread(110.25, 'USD/JPY')));
    AddToLog('AddItems ' + FloatToStr(AddItems(1.5760, 20)) + ' ' + FloatToStr(AddItems(1.5760, 20, 10000)) + ' ' + FloatToStr(AddItems(1.5760, 20, -10000)));
    AddToLog('ItemsBetween ' + IntToStr(ItemsBetween(1.57803, 1.5760)) + ' ' + IntToStr(ItemsBetween(1.5760, 1.57803)) + ' ' + IntToStr(ItemsBetween(1.5760, 1.57803, True)));
    AddToLog('Profit ' + FloatToStr(Profit(1.5760, 10000, 50, 'GBP/USD')) + ' ' + FloatToStr(Profit(1.5760, -10000, 50, 'GBP/USD')) + ' ' + FloatToStr(Profit(1.2500, 10000, 50, 'USD/CHF')) + ' ' + FloatToStr(Profit(110.00, 10000, 50, 'USD/JPY')) + ' ' + FloatToStr(Profit(1.5760, 10000, -33, 'EUR/USD')));
    AddToLog('USDIsBased ' + VarToStr(USDIsBased('USD/JPY')) + ' ' + VarToStr(USDIsBased('CAD')) + ' ' + VarToStr(USDIsBased('GBP/USD')) + ' ' + VarToStr(USDIsBased('USD')));
    AddToLog('TrimLot ' + IntToStr(TrimLot(999)) + ' ' + IntToStr(TrimLot(10000)) + ' ' + IntToStr(TrimLot(99999)) + ' ' + IntToStr(TrimLot(1234567)) + ' ' + IntToStr(TrimLot(12345678)) + ' ' + IntToStr(TrimLot(-20000)) + ' ' + IntToStr(TrimLot(1234)) + ' ' + IntToStr(TrimLot(5)) + ' ' + IntToStr(TrimLot(0)) + ' ' + IntToStr(TrimLot(123456)));
    AddToLog('LotValid ' + IntToStr(LotValid(255)) + ' ' + IntToStr(LotValid(-25000)) + ' ' + IntToStr(LotValid(0)));
    AddToLog('SimpleRoundTo ' + FloatToStr(SimpleRoundTo(1.23456)) + ' ' + FloatToStr(SimpleRoundTo(1.23456, -4)) + ' ' + FloatToStr(SimpleRoundTo(-1.239)) + ' ' + FloatToStr(SimpleRoundTo(2.5, 0)) + ' ' + FloatToStr(SimpleRoundTo(-2.5, 0)));
    AddToLog('Fibo ' + FloatToStr(Fibo(1.5, 1.6)) + ' ' + FloatToStr(Fibo(1.6, 1.5, 0.5)));
    AddToLog('Get ' + FloatToStr(Get()) + ' ' + FloatToStr(Get(14, 1, 0, 0, 5, -1, -1, -1, 1)) + ' ' + IntToStr(_Level) + ' ' + VarToStr(GetOrder(oRate, 99)) + ' ' + VarToStr(DeleteOrders(5)) + ' ' + VarToStr(DeleteOrders()));
    AddToLog('Open ' + VarToStr(OpenLot) + ' ' + VarToStr(OpenRate) + ' ' + VarToStr(OpenDate) + ' ' + VarToStr(OpenTime));
    AddToLog('GetPeriodCandle ' + FloatToStr(GetPeriodCandle(1, '1 мин', _Close)));
  end;
end.
[Config]
SyntaxType=PascalScript
LayersCount=0
