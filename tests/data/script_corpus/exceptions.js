// try/catch/finally, throw, rethrow, ExceptionMessage, finally on continue
var i;
try {
  i = 0;
  ShowMessage(10 % i);
  ShowMessage("not reached");
} catch (err) {
  ShowMessage("caught: " + ExceptionMessage());
}
try {
  throw "my error";
} catch (e) {
  ShowMessage(e.message);
}
try {
  throw "created";
} catch (e) {
  ShowMessage(e);
}
try {
  try {
    ShowMessage("body");
    throw "inner";
  } finally {
    ShowMessage("finally");
  }
} catch (err) {
  ShowMessage("outer " + ExceptionMessage());
}
try {
  try {
    throw "first";
  } catch (err) {
    ShowMessage("handling " + ExceptionMessage());
    throw;
  }
} catch (err) {
  ShowMessage("re-raised " + ExceptionMessage());
}
for (i = 1; i <= 3; i++)
  try {
    if (i == 2) continue;
    ShowMessage(i);
  } finally {
    ShowMessage("f" + IntToStr(i));
  }
ShowMessage("after " + ExceptionMessage() + ".");
try {
  ShowMessage("abc" * 2);
} catch (err) {
  ShowMessage(ExceptionMessage());
}
try {
  ShowMessage(1 / 0);
} catch (err) {
  ShowMessage(ExceptionMessage());
}
try {
  try {
    throw "pending";
  } finally {
    throw "replaced";
  }
} catch (err) {
  ShowMessage(ExceptionMessage());
}
throw "uncaught";
