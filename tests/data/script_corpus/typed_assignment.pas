// Typed assignment: rule R, Byte/Word wrapping, Char, conversions of texts
var
  i: integer;
  b: byte;
  w: word;
  c: char;
  s: string;
  r: real;
  bo: boolean;
begin
  i := 2.1; ShowMessage(i);
  i := 2.5; ShowMessage(i);
  i := -0.5; ShowMessage(i);
  i := -2.9; ShowMessage(i);
  i := 2.0; ShowMessage(i);
  b := -1; ShowMessage(b);
  b := 256 + 7; ShowMessage(b);
  w := 65537; ShowMessage(w);
  c := 65; ShowMessage(c);
  c := 'xyz'; ShowMessage(c);
  s := 1.50; ShowMessage(s);
  r := 3; ShowMessage(r);
  r := '2.25'; ShowMessage(r * 2);
  i := '7'; ShowMessage(i + 1);
  i := '2.1'; ShowMessage(i);
  bo := 'TRUE'; ShowMessage(bo);
  bo := 2; ShowMessage(bo);
  i := True; ShowMessage(i);
  i := ' 12 '; ShowMessage(i);
  i := 'abc';
end.
