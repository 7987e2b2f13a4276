// Floating-point overflow, Integer overflow, division by zero
var
  i: integer;
  r: real;
begin
  r := 1E300;
  try
    r := r * 1E300;
  except
    ShowMessage(ExceptionMessage);
  end;
  try
    i := 1E19;
  except
    ShowMessage(ExceptionMessage);
  end;
  try
    ShowMessage(5 mod 0);
  except
    ShowMessage(ExceptionMessage);
  end;
  try
    ShowMessage(0 / 0);
  except
    ShowMessage(ExceptionMessage);
  end;
  ShowMessage(r);
  i := 3000000000 * 4000000000;
end.
