// case with ranges and lists, for/while/repeat, break and continue, nesting
var
  i, j, n, s: integer;
  t: string;

function Classify(k: integer): string;
begin
  case k of
    0: Result := 'zero';
    1, 3, 5, 7, 9: Result := 'odd digit';
    2, 4, 6, 8: Result := 'even digit';
    10..99: Result := 'two digits';
  else
    Result := 'other';
  end;
end;

begin
  for i := -1 to 11 do ShowMessage(IntToStr(i) + ' ' + Classify(i));
  ShowMessage(Classify(100));
  case 'b' of
    'a': ShowMessage('is a');
    'b', 'c': ShowMessage('is b or c');
  end;
  s := 0;
  for i := 1 to 10 do
  begin
    if i mod 2 = 0 then continue;
    if i > 7 then break;
    s := s + i;
  end;
  ShowMessage(s);
  t := '';
  for i := 5 downto 1 do t := t + IntToStr(i);
  ShowMessage(t);
  n := 0;
  for i := 1 to 0 do n := n + 1;
  ShowMessage(n);
  n := 3;
  for i := 1 to n do n := n + 1;
  ShowMessage(n);
  i := 0; s := 0;
  while i < 100 do
  begin
    i := i + 7;
    if i mod 3 = 0 then continue;
    s := s + i;
  end;
  ShowMessage(IntToStr(i) + ' ' + IntToStr(s));
  i := 10;
  repeat
    i := i - 3;
  until i < 0;
  ShowMessage(i);
  i := 0; n := 0;
  repeat
    i := i + 1;
    if i = 2 then continue;
    n := n + i;
  until i >= 5;
  ShowMessage(n);
  n := 0;
  for i := 1 to 5 do
    for j := 1 to 5 do
    begin
      if j > i then break;
      n := n + 1;
    end;
  ShowMessage(n);
  n := 0;
  for i := 1 to 3 do
  begin
    j := 0;
    while True do
    begin
      j := j + 1;
      if j = 4 then break;
      n := n + j * i;
    end;
  end;
  ShowMessage(n);
  if n > 10 then
    if n > 100 then ShowMessage('big') else ShowMessage('medium')
  else
    ShowMessage('small');
  for i := 1 to 3 do
    case i of
      2: continue;
    else
      ShowMessage('case ' + IntToStr(i));
    end;
  i := 0;
  while True do
  begin
    case i of
      3: break;
    end;
    i := i + 1;
  end;
  ShowMessage(i);
  ShowMessage((1 < 2) and (2 < 3));
  ShowMessage((1 > 2) or not (2 > 3));
  ShowMessage(True xor True);
  ShowMessage(not False);
end.
