// Loops: for-to/downto and the variable afterwards, while, repeat, break, continue
var
  i, n, s: integer;
begin
  s := 0;
  for i := 1 to 5 do s := s + i;
  ShowMessage(s);
  ShowMessage(i);
  for i := 5 downto 1 do s := s - 1;
  ShowMessage(i);
  ShowMessage(s);
  n := 0;
  for i := 3 to 1 do n := n + 1;
  ShowMessage(n);
  ShowMessage(i);
  i := 0;
  while i < 10 do i := i + 3;
  ShowMessage(i);
  repeat i := i - 5 until i < 0;
  ShowMessage(i);
  s := 0;
  for i := 1 to 10 do
  begin
    if i mod 2 = 0 then continue;
    if i > 7 then break;
    s := s + i;
  end;
  ShowMessage(s);
  ShowMessage(i);
  n := 0;
  for i := 1 to 3 do
    for s := 1 to 3 do
    begin
      if s = 2 then break;
      n := n + 1;
    end;
  ShowMessage(n);
  n := 0;
  repeat
    n := n + 1;
    if n < 3 then continue;
    break;
  until False;
  ShowMessage(n);
  n := 0;
  for i := 1 to 5 do
  begin
    n := n + i;
    i := i + 1;
  end;
  ShowMessage(n);
  ShowMessage(i);
end.
