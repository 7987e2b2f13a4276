// node: no. try/catch/finally, throw with a message, nested handlers, errors in functions
var i, n;
var log;

function Check(v) {
  if (v < 0) throw "negative: " + IntToStr(v);
}

function SafeDiv(a, b) {
  var r;
  try {
    r = Trunc(a / b);
  } catch (e) {
    r = 0;
  }
  return r;
}

function WithFinally(k) {
  var r = "start";
  try {
    if (k == 1) return r;
    r += " body";
  } finally {
    log += "[finally " + IntToStr(k) + "]";
  }
  r += " end";
  return r;
}

try {
  Check(5);
  ShowMessage("5 ok");
  Check(-3);
  ShowMessage("not reached");
} catch (e) {
  ShowMessage("caught " + e);
}
ShowMessage(SafeDiv(7, 2));
ShowMessage(SafeDiv(7, 0));
log = "";
ShowMessage(WithFinally(0));
ShowMessage(WithFinally(1));
ShowMessage(log);
log = "";
try {
  try {
    log += "a";
    throw "inner";
  } finally {
    log += "f";
  }
} catch (e) {
  log += "(" + e.message + ")";
}
ShowMessage(log);
try {
  try {
    throw "first";
  } catch (e) {
    throw e + " then second";
  }
} catch (e) {
  ShowMessage(e);
}
try {
  try {
    throw "again";
  } catch (e1) {
    ShowMessage("handler 1");
    throw;
  }
} catch (e) {
  ShowMessage("handler 2: " + e);
}
n = 0;
for (i = 1; i <= 5; i++) {
  try {
    if (i == 3) continue;
    if (i == 5) break;
    n += i;
  } finally {
    n += 100;
  }
}
ShowMessage(n);
n = 0;
try {
  n = StrToInt("abc");
} catch (e) {
  n = -1;
}
ShowMessage(n);
try {
  i = 0;
  n = 10 % i;
} catch (e) {
  ShowMessage("division failed");
}
try {
  ShowMessage("no error");
} catch (e) {
  ShowMessage("not reached");
}
ShowMessage("done");
