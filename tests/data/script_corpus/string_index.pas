// String indexing from 1, assignment of one character, code points
var
  s, t: string;
  i: integer;
begin
  s := 'Hello';
  ShowMessage(s[1]);
  ShowMessage(s[5]);
  s[1] := 'J';
  ShowMessage(s);
  t := '';
  for i := Length(s) downto 1 do t := t + s[i];
  ShowMessage(t);
  s := 'Привет';
  ShowMessage(s[2]);
  s[6] := 'д';
  ShowMessage(s);
  ShowMessage(Copy(s, 2, 3));
  ShowMessage(Pos('ве', s));
  ShowMessage(s[0]);
end.
