// var is hoisted to its function; a repeated var only assigns; top-level vars are globals
var x = "global";
function Shadow() {
  ShowMessage(VarIsEmpty(x));
  x = "local";
  var x;
  return x;
}
ShowMessage(Shadow() + " " + x);
function Blocks(n) {
  if (n > 0) { var inside = n * 2; }
  for (var i = 0; i < n; i++) { var last = i; }
  return VarToStr(inside) + "," + VarToStr(last) + "," + VarToStr(i);
}
ShowMessage(Blocks(3));
ShowMessage(Blocks(0));
function Param(p) { var p; var q = p + 1; var q; return q; }
ShowMessage(Param(41));
var count = 1;
var count;
ShowMessage(count);
var count = count + 1;
ShowMessage(count);
if (true) { var fromBlock = "seen"; }
ShowMessage(fromBlock);
ShowMessage(Later());
function Later() { return "functions are known before their text"; }
const Limit = 3;
var total = 0;
for (var k = 0; k < Limit; k++) total += k;
ShowMessage(total + " " + k);
