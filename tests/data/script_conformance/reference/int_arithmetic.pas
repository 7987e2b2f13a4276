// Integer arithmetic, div and mod with every sign combination, precedence
var
  a, b, i: integer;
begin
  ShowMessage(7 div 2);
  ShowMessage(-7 div 2);
  ShowMessage(7 div -2);
  ShowMessage(-7 div -2);
  ShowMessage(7 mod 3);
  ShowMessage(-7 mod 3);
  ShowMessage(7 mod -3);
  ShowMessage(-7 mod -3);
  ShowMessage(0 mod 5);
  ShowMessage(2 + 3 * 4 - 10 div 3);
  ShowMessage((2 + 3) * (4 - 10) div 3);
  ShowMessage(-2 * -3);
  ShowMessage(- -5);
  ShowMessage(100000 * 100000);
  ShowMessage(3000000000 * 3);
  ShowMessage(9007199254740993 + 1);
  ShowMessage($FF + $10);
  ShowMessage(5 and 3);
  ShowMessage(5 or 3);
  ShowMessage(5 xor 3);
  ShowMessage(not 5);
  ShowMessage(1 shl 40);
  a := 17; b := 5;
  ShowMessage(a div b * b + a mod b);
  i := -a;
  ShowMessage(i div b);
  ShowMessage(i mod b);
  ShowMessage(Abs(i));
  ShowMessage(Sqr(b));
  ShowMessage(Max(a, b));
  ShowMessage(Min(a, -b));
end.
