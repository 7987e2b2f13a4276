// Static and dynamic arrays: bounds, SetLength keeping elements, Low/High, 2-D
var
  a: array[1..5] of integer;
  r: array[0..2] of double;
  m: array[1..3, 1..4] of integer;
  d: array of integer;
  names: array of string;
  i, j, s: integer;
  sum: double;

function SumOf(const v: array of integer): integer;
var
  k: integer;
begin
  Result := 0;
  for k := Low(v) to High(v) do Result := Result + v[k];
end;

procedure Fill(var v: array of integer; value: integer);
var
  k: integer;
begin
  for k := Low(v) to High(v) do v[k] := value + k;
end;

begin
  for i := 1 to 5 do a[i] := i * i;
  s := 0;
  for i := Low(a) to High(a) do s := s + a[i];
  ShowMessage(s);
  ShowMessage(IntToStr(Low(a)) + '..' + IntToStr(High(a)));
  ShowMessage(Length(a));
  ShowMessage(r[1]);
  r[0] := 1.5; r[1] := 2.25; r[2] := -0.75;
  sum := 0;
  for i := 0 to 2 do sum := sum + r[i];
  ShowMessage(sum);
  for i := 1 to 3 do
    for j := 1 to 4 do
      m[i, j] := i * 10 + j;
  ShowMessage(m[2, 3]);
  ShowMessage(m[3][4]);
  s := 0;
  for i := 1 to 3 do
    for j := 1 to 4 do
      s := s + m[i, j];
  ShowMessage(s);
  ShowMessage(Length(d));
  ShowMessage(High(d));
  SetLength(d, 4);
  ShowMessage(IntToStr(Low(d)) + '..' + IntToStr(High(d)));
  for i := 0 to High(d) do d[i] := (i + 1) * 100;
  SetLength(d, 6);
  ShowMessage(IntToStr(d[3]) + ' ' + IntToStr(d[4]) + ' ' + IntToStr(d[5]));
  SetLength(d, 2);
  ShowMessage(IntToStr(Length(d)) + ' ' + IntToStr(d[1]));
  ShowMessage(SumOf(d));
  SetLength(d, 5);
  Fill(d, 7);
  ShowMessage(IntToStr(d[0]) + ' ' + IntToStr(d[4]));
  ShowMessage(SumOf(d));
  SetLength(names, 3);
  names[0] := 'EUR'; names[2] := 'USD';
  ShowMessage(names[0] + '[' + names[1] + ']' + names[2]);
  SetLength(d, 0);
  ShowMessage(Length(d));
  SetLength(d, 10);
  for i := 0 to 9 do d[i] := 9 - i;
  for i := 0 to 8 do
    for j := 0 to 8 - i do
      if d[j] > d[j + 1] then
      begin
        s := d[j]; d[j] := d[j + 1]; d[j + 1] := s;
      end;
  s := 0;
  for i := 0 to 9 do s := s * 10 + d[i];
  ShowMessage(s);
end.
