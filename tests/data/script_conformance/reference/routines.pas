// Procedures and functions: var, const and default parameters, Exit, recursion
var
  g, a, b: integer;
  s: string;

procedure Swap(var x, y: integer);
var
  t: integer;
begin
  t := x; x := y; y := t;
end;

function Add(x: integer; y: integer = 10; z: integer = 100): integer;
begin
  Result := x + y + z;
end;

function Describe(const name: string; value: double = 1.5): string;
begin
  Describe := name + '=' + FloatToStr(value);
end;

procedure Bump(var n: integer; by: integer = 1);
begin
  n := n + by;
end;

procedure Append(var t: string; const part: string);
begin
  t := t + part;
end;

function Fact(n: integer): int64;
begin
  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);
end;

function Fib(n: integer): integer;
begin
  if n < 2 then begin Result := n; Exit; end;
  Result := Fib(n - 1) + Fib(n - 2);
end;

function FirstOver(limit: integer): integer;
var
  i: integer;
begin
  Result := -1;
  for i := 1 to 1000 do
    if i * i > limit then Exit(i);
end;

function Gcd(x, y: integer): integer;
begin
  if y = 0 then Result := x else Result := Gcd(y, x mod y);
end;

function Ackermann(m, n: integer): integer;
begin
  if m = 0 then Result := n + 1
  else if n = 0 then Result := Ackermann(m - 1, 1)
  else Result := Ackermann(m - 1, Ackermann(m, n - 1));
end;

function IsEven(n: integer): boolean; forward;

function IsOdd(n: integer): boolean;
begin
  if n = 0 then Result := False else Result := IsEven(n - 1);
end;

function IsEven(n: integer): boolean;
begin
  if n = 0 then Result := True else Result := IsOdd(n - 1);
end;

procedure CountCalls;
begin
  g := g + 1;
end;

function NoResultSet(k: integer): integer;
begin
  if k > 0 then Result := k;
end;

function Twice(x: double): double;
begin
  Result := x * 2;
end;

begin
  a := 1; b := 2;
  Swap(a, b);
  ShowMessage(IntToStr(a) + ' ' + IntToStr(b));
  ShowMessage(Add(1));
  ShowMessage(Add(1, 2));
  ShowMessage(Add(1, 2, 3));
  ShowMessage(Describe('lot'));
  ShowMessage(Describe('lot', 0.25));
  Bump(a);
  Bump(a, 5);
  ShowMessage(a);
  s := 'ab';
  Append(s, 'cd');
  Append(s, s);
  ShowMessage(s);
  ShowMessage(Fact(20));
  ShowMessage(Fib(20));
  ShowMessage(FirstOver(50));
  ShowMessage(FirstOver(2000000));
  ShowMessage(Gcd(1071, 462));
  ShowMessage(Ackermann(2, 3));
  ShowMessage(IsOdd(7));
  ShowMessage(IsEven(7));
  g := 0;
  CountCalls; CountCalls();
  ShowMessage(g);
  ShowMessage(NoResultSet(5));
  ShowMessage(Twice(3));
  ShowMessage(Twice(1.25));
end.
