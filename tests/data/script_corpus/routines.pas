// Routines: by-reference parameters (also array elements), defaults, Result and F := v, Exit
var
  g: integer;

procedure Swap(var a, b: integer);
var
  t: integer;
begin
  t := a;
  a := b;
  b := t;
end;

function Add(a: integer; b: integer = 10): integer;
begin
  Result := a + b;
end;

function Twice(x: real): real;
begin
  Twice := x * 2;
end;

procedure Early(n: integer);
begin
  if n > 0 then Exit;
  ShowMessage('n is not positive');
end;

function Sign(n: integer): string;
begin
  if n < 0 then Exit('minus');
  Result := 'plus';
end;

procedure Bump;
begin
  g := g + 1;
end;

function Fact(n: integer): integer;
begin
  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);
end;

function Maybe(x: integer): variant;
begin
  if x > 0 then Result := 'positive';
end;

var
  x, y: integer;
  arr: array[1..3] of integer;
begin
  x := 1;
  y := 2;
  Swap(x, y);
  ShowMessage(IntToStr(x) + ' ' + IntToStr(y));
  ShowMessage(Add(1));
  ShowMessage(Add(1, 2));
  ShowMessage(Twice(1.25));
  Early(1);
  Early(0);
  ShowMessage(Sign(-1));
  ShowMessage(Sign(1));
  Bump;
  Bump();
  ShowMessage(g);
  ShowMessage(Fact(10));
  arr[1] := 5;
  arr[3] := 7;
  Swap(arr[1], arr[3]);
  ShowMessage(IntToStr(arr[1]) + ' ' + IntToStr(arr[3]));
  ShowMessage(Add(2.4));
  ShowMessage(Maybe(1));
  ShowMessage('[' + Maybe(0) + ']');
  Exit;
  ShowMessage('not reached');
end.
