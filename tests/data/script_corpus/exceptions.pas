// try/except/finally, raise, re-raise, ExceptionMessage, finally on continue
var
  i: integer;
begin
  try
    i := 0;
    ShowMessage(10 div i);
    ShowMessage('not reached');
  except
    ShowMessage('caught: ' + ExceptionMessage);
  end;
  try
    raise 'my error';
  except
    on E: Exception do ShowMessage(E.Message);
  end;
  try
    raise Exception.Create('created');
  except
    on E: Exception do ShowMessage(E);
  end;
  try
    try
      ShowMessage('body');
      raise 'inner';
    finally
      ShowMessage('finally');
    end;
  except
    ShowMessage('outer ' + ExceptionMessage);
  end;
  try
    try
      raise 'first';
    except
      ShowMessage('handling ' + ExceptionMessage);
      raise;
    end;
  except
    ShowMessage('re-raised ' + ExceptionMessage);
  end;
  for i := 1 to 3 do
    try
      if i = 2 then continue;
      ShowMessage(i);
    finally
      ShowMessage('f' + IntToStr(i));
    end;
  ShowMessage('after ' + ExceptionMessage + '.');
  try
    ShowMessage('abc' * 2);
  except
    ShowMessage(ExceptionMessage);
  end;
  try
    ShowMessage(1 / 0);
  except
    ShowMessage(ExceptionMessage);
  end;
  try
    try
      raise 'pending';
    finally
      raise 'replaced';
    end;
  except
    ShowMessage(ExceptionMessage);
  end;
  raise 'uncaught';
end.
