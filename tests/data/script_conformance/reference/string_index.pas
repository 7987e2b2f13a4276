// Indexing a string: reading characters, reversing, assigning one character
var
  s, t: string;
  i, n: integer;
begin
  s := 'Hello, World';
  ShowMessage(s[1] + s[Length(s)]);
  t := '';
  for i := Length(s) downto 1 do t := t + s[i];
  ShowMessage(t);
  n := 0;
  for i := 1 to Length(s) do
    if s[i] = 'o' then n := n + 1;
  ShowMessage(n);
  t := 'abc';
  t[2] := 'X';
  ShowMessage(t);
  t := '';
  for i := 1 to Length(s) do
    if (s[i] >= 'a') and (s[i] <= 'z') then t := t + s[i];
  ShowMessage(t);
end.
