// Where PascalScript follows its own rules rather than Free Pascal's
var
  i, n: integer;
  x: double;

function NoResultSet(k: integer): integer;
begin
  if k > 0 then Result := k;
end;

begin
  i := 2.1;
  ShowMessage(i);
  i := -2.9;
  ShowMessage(i);
  ShowMessage(Round(2.5));
  ShowMessage(Round(-0.5));
  ShowMessage(7.5 div 2);
  ShowMessage(-16 shr 2);
  ShowMessage(-1 shr 63);
  ShowMessage(1 shl 64);
  x := 0.00001;
  ShowMessage(x);
  x := 0.000099999999999999;
  ShowMessage(x);
  x := 1E14 + 0.5;
  ShowMessage(x);
  ShowMessage(Format('%g', [1.23456]));
  ShowMessage(Format('%g', [0.00001]));
  ShowMessage(Format('%.3f', [0.0005]));
  ShowMessage(Format('%.2f', [7]));
  ShowMessage(Format('%d', [2.5]));
  ShowMessage(Format('%s', [1.5]));
  ShowMessage(Format('%d', 42));
  ShowMessage(FormatFloat('0.00', -0.001));
  ShowMessage(FormatFloat('0', -0.4));
  ShowMessage(FormatFloat('0.0', 999999999999999.9));
  ShowMessage(StrToInt('  42 '));
  ShowMessage(StrToFloat(' -3.5E2 '));
  ShowMessage(NoResultSet(0));
  n := 9223372036854775807;
  ShowMessage(n + 1);
  ShowMessage(UpperCase('привет, ёж'));
  ShowMessage(Length('Привет'));
  ShowMessage('x' + 1.50);
  ShowMessage('5' * '4');
  try
    ShowMessage(1 / 0);
  except
    on E: Exception do ShowMessage(E.Message);
  end;
  try
    ShowMessage(Format('%y', [1]));
  except
    on E: Exception do ShowMessage(E.Message);
  end;
  try
    i := 0;
    ShowMessage(5 mod i);
  except
    ShowMessage(ExceptionMessage);
  end;
  ShowMessage(Sqrt(-1));
end.
