// Floating-point overflow, Integer overflow (Round takes an Integer), division by zero
var i;
var r;
r = 1E300;
try {
  r = r * 1E300;
} catch (e) {
  ShowMessage(ExceptionMessage());
}
try {
  i = Round(1E19);
} catch (e) {
  ShowMessage(ExceptionMessage());
}
try {
  ShowMessage(5 % 0);
} catch (e) {
  ShowMessage(ExceptionMessage());
}
try {
  ShowMessage(0 / 0);
} catch (e) {
  ShowMessage(ExceptionMessage());
}
ShowMessage(r);
i = Round(3000000000 * 4000000000);
