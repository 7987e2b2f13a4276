// Format with %d %s %f %.Nf %g %x %%, widths, left alignment, precision
var
  x: double;
  n: integer;
  s: string;
begin
  n := 42;
  x := 1.23456;
  s := 'EURUSD';
  ShowMessage(Format('%d', [n]));
  ShowMessage(Format('%5d|', [n]));
  ShowMessage(Format('%-5d|', [n]));
  ShowMessage(Format('%.4d', [n]));
  ShowMessage(Format('%.4d', [-n]));
  ShowMessage(Format('%6.3d|', [7]));
  ShowMessage(Format('%d', [-9223372036854775807]));
  ShowMessage(Format('%s', [s]));
  ShowMessage(Format('%10s|', [s]));
  ShowMessage(Format('%-10s|', [s]));
  ShowMessage(Format('%.3s', [s]));
  ShowMessage(Format('%f', [x]));
  ShowMessage(Format('%.4f', [x]));
  ShowMessage(Format('%.0f', [x]));
  ShowMessage(Format('%.1f', [0.25]));
  ShowMessage(Format('%.1f', [0.35]));
  ShowMessage(Format('%.2f', [1.005]));
  ShowMessage(Format('%.2f', [2.675]));
  ShowMessage(Format('%.2f', [-2.675]));
  ShowMessage(Format('%.2f', [1.125]));
  ShowMessage(Format('%.5f', [1.10001]));
  ShowMessage(Format('%10.3f|', [-3.14159]));
  ShowMessage(Format('%-10.3f|', [3.14159]));
  ShowMessage(Format('%.2f', [-0.001]));
  ShowMessage(Format('%.2f', [1234567.891]));
  ShowMessage(Format('%f', [100.0]));
  ShowMessage(Format('%g', [1E20]));
  ShowMessage(Format('%x', [255]));
  ShowMessage(Format('%.4x', [255]));
  ShowMessage(Format('%X', [48879]));
  ShowMessage(Format('100%%', []));
  ShowMessage(Format('%d%%', [n]));
  ShowMessage(Format('%s: %d lots at %.5f', [s, n, x]));
  ShowMessage(Format('%s=%s', ['a', 'b']));
  ShowMessage(Format('[%3s][%-3s]', ['abcd', 'ab']));
  ShowMessage(Format('%D %S %F', [1, 'x', 2.5]));
  ShowMessage(Format('no items', []));
end.
