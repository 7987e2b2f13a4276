// Constants fold in any order, types, a script name shadowing a library name, hex and character codes
const
  Lot = 10000;
  Half = Lot div 2;
  Name = 'MA' + 'Cross';
  Pi2 = 3.14159 * 2;
  Late = Later + 1;
  Later = 41;
type
  TRow = array[1..3] of integer;
var
  r: TRow;
  Max: integer;
begin
  ShowMessage(Half);
  ShowMessage(Name);
  ShowMessage(Pi2);
  ShowMessage(Late);
  r[2] := Lot;
  ShowMessage(r[2]);
  Max := 3;
  ShowMessage(Max);
  ShowMessage($FF + 1);
  ShowMessage(#$41#66);
end.
