// Delete: counts past the end, index outside the string, zero count
var
  s, t: string;
begin
  s := 'Hello, World';
  t := s;
  Delete(t, 1, 7);
  ShowMessage(t);
  t := s;
  Delete(t, 6, 100);
  ShowMessage(t);
  t := s;
  Delete(t, 0, 3);
  ShowMessage(t);
  t := s;
  Delete(t, 13, 3);
  ShowMessage(t);
  t := s;
  Delete(t, 5, 0);
  ShowMessage(t);
  t := 'abc';
  Delete(t, 2, 1);
  Delete(t, 2, 1);
  Delete(t, 1, 1);
  ShowMessage('[' + t + ']');
end.
