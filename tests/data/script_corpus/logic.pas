// Rule L: bitwise on two Integers, else Boolean with short-cut for and/or; xor evaluates both
var
  calls: integer;

function T(v: boolean): boolean;
begin
  calls := calls + 1;
  Result := v;
end;

begin
  ShowMessage(5 and 3);
  ShowMessage(5 or 3);
  ShowMessage(5 xor 3);
  ShowMessage(not 5);
  ShowMessage(not True);
  ShowMessage(False and T(True));
  ShowMessage(calls);
  ShowMessage(True or T(True));
  ShowMessage(calls);
  ShowMessage(True and T(False));
  ShowMessage(calls);
  ShowMessage(False xor T(True));
  ShowMessage(calls);
  ShowMessage(1 and True);
  ShowMessage(0 or False);
  ShowMessage(1 shl 4);
  ShowMessage(-16 shr 2);
  ShowMessage(1 shl 65);
  if (1 < 2) and (2 < 3) then ShowMessage('both');
end.
