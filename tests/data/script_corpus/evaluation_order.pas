// Operands are evaluated left to right: a call on the right that changes the left variable does not change the left value
var
  x: integer;
  s: string;

function Bump: integer;
begin
  x := x + 10;
  Result := 5;
end;

function AddX: string;
begin
  s := s + 'x';
  Result := 'y';
end;

begin
  x := 1;
  if x < Bump then ShowMessage('old x') else ShowMessage('new x');
  x := 1;
  ShowMessage(x + Bump);
  ShowMessage(x);
  s := 'a';
  s := s + AddX;
  ShowMessage(s);
end.
