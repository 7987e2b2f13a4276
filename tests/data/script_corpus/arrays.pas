// Arrays: fixed and multi-dimensional, nested declarations, dynamic with SetLength, copies, literals
var
  a: array[1..5] of integer;
  m: array[1..3, 1..4] of real;
  n: array[0..1] of array[0..2] of integer;
  d: array of string;
  v: variant;
  i, j: integer;
begin
  for i := 1 to 5 do a[i] := i * i;
  ShowMessage(a[3]);
  ShowMessage(Low(a));
  ShowMessage(High(a));
  for i := 1 to 3 do
    for j := 1 to 4 do
      m[i, j] := i + j / 10;
  ShowMessage(m[2, 3]);
  ShowMessage(m[3][4]);
  n[1, 2] := 12;
  ShowMessage(n[1][2]);
  ShowMessage(High(n, 2));
  ShowMessage(Length(d));
  ShowMessage(High(d));
  SetLength(d, 3);
  d[0] := 'x';
  d[2] := 'z';
  ShowMessage(d[0] + d[1] + d[2]);
  SetLength(d, 2);
  ShowMessage(Length(d));
  ShowMessage(d[0]);
  v := a;
  v[1] := 100;
  ShowMessage(a[1]);
  ShowMessage(v[1]);
  a[1] := 2.5;
  ShowMessage(a[1]);
  v := [1, 'two', 3.5];
  ShowMessage(v[1]);
  ShowMessage(Length(v));
  ShowMessage(a[6]);
end.
