// functions: values by copy, defaults, recursion, a function without return, locals start Empty
function Fill(a, n = 3) { for (var i = 0; i < n; i++) a.push(i * 10); return a; }
function Describe(name, count = 0, unit = "шт") { return name + ": " + count + " " + unit; }
function Hanoi(n, from, to, via) {
  if (n == 0) return 0;
  return Hanoi(n - 1, from, via, to) + 1 + Hanoi(n - 1, via, to, from);
}
function Counter() { var calls; calls++; return calls; }
function Nothing(x) { if (x) return "something"; }
var list = [];
var filled = Fill(list);
ShowMessage(list.length + " " + filled.length + " " + filled[2]);
ShowMessage(Fill([], 5).length);
ShowMessage(Describe("яблоки"));
ShowMessage(Describe("груши", 3, "кг"));
ShowMessage(Hanoi(10, 1, 3, 2));
ShowMessage(Counter() + Counter());
ShowMessage("[" + Nothing(false) + "]" + Nothing(true));
ShowMessage(Max(Hanoi(3, 1, 2, 3), Length(Describe("x"))));
