// try/except/finally, raise with a message, nested handlers, errors in routines
var
  i, n: integer;
  log: string;

procedure Check(v: integer);
begin
  if v < 0 then raise Exception.Create('negative: ' + IntToStr(v));
end;

function SafeDiv(a, b: integer): integer;
begin
  try
    Result := a div b;
  except
    Result := 0;
  end;
end;

function WithFinally(k: integer): string;
begin
  Result := 'start';
  try
    if k = 1 then Exit;
    Result := Result + ' body';
  finally
    log := log + '[finally ' + IntToStr(k) + ']';
  end;
  Result := Result + ' end';
end;

begin
  try
    Check(5);
    ShowMessage('5 ok');
    Check(-3);
    ShowMessage('not reached');
  except
    on E: Exception do ShowMessage('caught ' + E.Message);
  end;
  ShowMessage(SafeDiv(7, 2));
  ShowMessage(SafeDiv(7, 0));
  log := '';
  ShowMessage(WithFinally(0));
  ShowMessage(WithFinally(1));
  ShowMessage(log);
  log := '';
  try
    try
      log := log + 'a';
      raise Exception.Create('inner');
    finally
      log := log + 'f';
    end;
  except
    on E: Exception do log := log + '(' + E.Message + ')';
  end;
  ShowMessage(log);
  try
    try
      raise Exception.Create('first');
    except
      on E: Exception do raise Exception.Create(E.Message + ' then second');
    end;
  except
    on E: Exception do ShowMessage(E.Message);
  end;
  try
    try
      raise Exception.Create('again');
    except
      ShowMessage('handler 1');
      raise;
    end;
  except
    on E: Exception do ShowMessage('handler 2: ' + E.Message);
  end;
  n := 0;
  for i := 1 to 5 do
  begin
    try
      if i = 3 then continue;
      if i = 5 then break;
      n := n + i;
    finally
      n := n + 100;
    end;
  end;
  ShowMessage(n);
  n := 0;
  try
    n := StrToInt('abc');
  except
    n := -1;
  end;
  ShowMessage(n);
  try
    i := 0;
    n := 10 div i;
  except
    ShowMessage('division failed');
  end;
  try
    ShowMessage('no error');
  except
    ShowMessage('not reached');
  end;
  ShowMessage('done');
end.
