// Concatenation with +, quotes, character codes, code point lengths, texts as numbers
var
  s: string;
begin
  ShowMessage('x' + 1.50);
  ShowMessage(1 + '2');
  ShowMessage('a' + True);
  ShowMessage('It''s');
  ShowMessage('Line1'#65'B');
  s := '';
  s := s + 'ab' + 'cd';
  ShowMessage(s);
  ShowMessage(Length('Привет'));
  ShowMessage('5' * '4');
  ShowMessage('1.5' - 1);
  ShowMessage(1 + 2 + 'x');
  ShowMessage('x' + 1 + 2);
  ShowMessage('' + Unassigned + 'end');
end.
