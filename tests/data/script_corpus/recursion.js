// Recursion, and the call-depth limit instead of a crash
function Fib(n) {
  if (n < 2)
    return n;
  else
    return Fib(n - 1) + Fib(n - 2);
}

function Depth(n) {
  return Depth(n + 1);
}

ShowMessage(Fib(20));
ShowMessage(Depth(0));
