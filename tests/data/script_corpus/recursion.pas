// Recursion, and the call-depth limit instead of a crash
function Fib(n: integer): integer;
begin
  if n < 2 then
    Result := n
  else
    Result := Fib(n - 1) + Fib(n - 2);
end;

function Depth(n: integer): integer;
begin
  Result := Depth(n + 1);
end;

begin
  ShowMessage(Fib(20));
  ShowMessage(Depth(0));
end.
