// switch fall-through, loops, break/continue, functions, recursion, try/catch/finally
function classify(k) {
  var r = "";
  switch (k) {
    case 0: r = "zero"; break;
    case 1:
    case 2: r = "small";
    case 3: r = r + "+three"; break;
    default: r = "other";
    case 4: r = r + "four";
  }
  return r;
}
for (var i = 0; i <= 5; i++) ShowMessage(i + " " + classify(i));
switch ("eur") { case "usd": ShowMessage("usd"); break; case "eur": ShowMessage("eur"); }
var s = 0;
for (var i = 1; i <= 10; i++) {
  if (i % 2 == 0) continue;
  if (i > 7) break;
  s += i;
}
ShowMessage(s);
ShowMessage(i);
var n = 0, j;
while (n < 50) { n += 7; if (n % 3 == 0) continue; s += n; }
ShowMessage(n + " " + s);
n = 10;
do { n -= 3; } while (n > 0);
ShowMessage(n);
n = 0; i = 0;
do { i++; if (i == 2) continue; n += i; } while (i < 5);
ShowMessage(n);
n = 0;
for (i = 1; i <= 5; i++)
  for (j = 1; j <= 5; j++) { if (j > i) break; n++; }
ShowMessage(n);
for (i = 0, j = 10; i < j; i += 3, j -= 3) n += i * j;
ShowMessage(n + " " + i + " " + j);
for (;;) { n--; if (n < 30) break; }
ShowMessage(n);
function fib(k) { if (k < 2) return k; return fib(k - 1) + fib(k - 2); }
ShowMessage(fib(20));
function fact(k) { return k <= 1 ? 1 : k * fact(k - 1); }
ShowMessage(fact(18));
function add(x, y = 10, z = 100) { return x + y + z; }
ShowMessage(add(1) + " " + add(1, 2) + " " + add(1, 2, 3));
function gcd(a, b) { while (b != 0) { var t = b; b = a % b; a = t; } return a; }
ShowMessage(gcd(1071, 462));
function noReturn() { var z = 1; }
var g = 0;
function bump() { g++; }
bump(); bump();
ShowMessage(g);
function early(k) { if (k > 0) { return "pos"; } return "non-pos"; }
ShowMessage(early(1) + " " + early(0));
var log = "";
function withFinally(k) {
  try {
    if (k == 1) return "early";
    if (k == 2) throw "boom";
    log += "body;";
  } finally {
    log += "finally" + k + ";";
  }
  return "normal";
}
ShowMessage(withFinally(0));
ShowMessage(withFinally(1));
try { withFinally(2); } catch (e) { ShowMessage("caught " + e); }
ShowMessage(log);
try {
  try { throw "inner"; }
  catch (e) { throw e + " rethrown"; }
} catch (e2) { ShowMessage(e2); }
n = 0;
for (i = 1; i <= 5; i++) {
  try { if (i == 3) continue; if (i == 5) break; n += i; }
  finally { n += 100; }
}
ShowMessage(n);
try { ShowMessage("no error"); } catch (e) { ShowMessage("not reached"); } finally { ShowMessage("finally"); }
