// case: lists, ranges, else, text and real selectors, break inside case leaves the loop
var
  i: integer;
  s: string;
begin
  for i := 0 to 7 do
    case i of
      0: ShowMessage('zero');
      1, 3: ShowMessage('one or three');
      4..6:
        begin
          ShowMessage('four to six');
          if i = 5 then ShowMessage('five');
        end;
    else
      ShowMessage('other ' + IntToStr(i));
    end;
  s := 'b';
  case s of
    'a': ShowMessage('A');
    'b': ShowMessage('B');
  end;
  case 2.0 of
    2: ShowMessage('two');
  end;
  case 9 of
    1: ShowMessage('never');
  end;
  i := 0;
  while True do
  begin
    i := i + 1;
    case i of
      3: break;
    end;
  end;
  ShowMessage(i);
end.
