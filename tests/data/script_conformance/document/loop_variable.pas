// After a for loop the variable holds the first value that failed the test
var
  i, n: integer;
begin
  for i := 1 to 5 do n := i;
  ShowMessage(i);
  for i := 5 downto 1 do n := i;
  ShowMessage(i);
  for i := 5 to 1 do n := 99;
  ShowMessage(IntToStr(i) + ' ' + IntToStr(n));
  n := 3;
  for i := 1 to n do n := 10;
  ShowMessage(IntToStr(i) + ' ' + IntToStr(n));
  for i := 1 to 10 do
    if i = 4 then break;
  ShowMessage(i);
  for i := 1 to 10 do
    i := i + 2;
  ShowMessage(i);
end.
