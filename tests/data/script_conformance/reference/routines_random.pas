// Random functions with value, var and const parameters (gen_routines.py 7)
var
  g0, g1, g2, a, b: integer;

function F0(p0: integer; p1: integer): integer;
var
  loc: integer;
begin
  loc := (((((-8) + p1) mod 997) * p0) mod 997);
  g2 := g2;
  p0 := ((((g2 * loc) mod 997) + ((p1 - (-2)) mod 997)) mod 997);
  loc := ((((p0 - g0) mod 997) - g0) mod 997);
  g2 := loc;
  Result := g0;
end;

function F1(p0: integer; p1: integer; p2: integer): integer;
var
  loc: integer;
begin
  loc := ((p2 - ((g2 * 9) mod 997)) mod 997);
  loc := ((p1 - ((g2 - g1) mod 997)) mod 997);
  loc := ((g0 - loc) mod 997);
  ShowMessage(p2);
  F0(((p1 + p1) mod 997), (-4));
  p0 := g0;
  Result := (((((-8) * g2) mod 997) + ((3 * loc) mod 997)) mod 997);
end;

function F2(var p0: integer; p1: integer): integer;
var
  loc: integer;
begin
  loc := p0;
  p1 := ((p0 + ((loc * p0) mod 997)) mod 997);
  ShowMessage(((((g0 - g0) mod 997) + ((loc - p0) mod 997)) mod 997));
  F1(((p0 * g1) mod 997), ((p0 * 0) mod 997), ((loc + p1) mod 997));
  Result := ((((p1 * p1) mod 997) + (((-2) - g0) mod 997)) mod 997);
end;

function F3(const p0: integer): integer;
var
  loc: integer;
begin
  loc := ((((g0 - g1) mod 997) + ((2 * p0) mod 997)) mod 997);
  g1 := g2;
  ShowMessage(((p0 * ((6 * 4) mod 997)) mod 997));
  F1(3, (((-4) * loc) mod 997), g1);
  Result := ((((2 * g2) mod 997) + p0) mod 997);
end;

function F4(const p0: integer): integer;
var
  loc: integer;
begin
  loc := (((((-3) + g0) mod 997) + g1) mod 997);
  g0 := 5;
  F3(((loc * p0) mod 997));
  ShowMessage((((-4) * p0) mod 997));
  g1 := (((((-8) + g0) mod 997) * g1) mod 997);
  Result := ((((7 * g0) mod 997) + ((7 * 7) mod 997)) mod 997);
end;

begin
  g0 := 5; g1 := -3; g2 := 11; a := 2; b := 7;
  b := F2(b, (((-5) + a) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F1(((g0 + (-5)) mod 997), ((g1 * g1) mod 997), (((-6) + a) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  g0 := F1(b, ((g2 - g2) mod 997), a);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  a := F2(b, (((-6) * (-2)) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  b := F2(g0, ((g1 + (-1)) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F4(((g2 * g1) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  b := F2(g0, ((g1 - g0) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F4(((g0 - g1) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F2(g0, 0);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  a := F2(a, ((g0 + (-8)) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F4(((g1 + (-6)) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  g0 := F3(((3 * 0) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  g0 := F1((-5), (((-5) - g2) mod 997), ((a + 0) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  g0 := F2(g0, ((g0 + g2) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F0(((g1 - a) mod 997), g1);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F0((-5), ((g2 + g1) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F4(((b + g2) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F1(g1, 7, ((7 * b) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F0((((-2) * g0) mod 997), g0);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  g0 := F4(b);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F2(g0, ((7 + (-7)) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F3(g2);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  F1(a, ((g2 - (-3)) mod 997), g2);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  g0 := F2(b, ((a + g0) mod 997));
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
  b := F3(a);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b) + ' ' + IntToStr(g0) + ' ' + IntToStr(g1) + ' ' + IntToStr(g2));
end.
