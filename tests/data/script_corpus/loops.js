// Loops: counting for loops and the variable afterwards, while, do-while, break, continue
var i, n, s;
s = 0;
for (i = 1; i <= 5; i++) s = s + i;
ShowMessage(s);
ShowMessage(i);
for (i = 5; i >= 1; i--) s = s - 1;
ShowMessage(i);
ShowMessage(s);
n = 0;
for (i = 3; i <= 1; i++) n = n + 1;
ShowMessage(n);
ShowMessage(i);
i = 0;
while (i < 10) i = i + 3;
ShowMessage(i);
do i = i - 5; while (!(i < 0));
ShowMessage(i);
s = 0;
for (i = 1; i <= 10; i++) {
  if (i % 2 == 0) continue;
  if (i > 7) break;
  s = s + i;
}
ShowMessage(s);
ShowMessage(i);
n = 0;
for (i = 1; i <= 3; i++)
  for (s = 1; s <= 3; s++) {
    if (s == 2) break;
    n = n + 1;
  }
ShowMessage(n);
n = 0;
do {
  n = n + 1;
  if (n < 3) continue;
  break;
} while (true);
ShowMessage(n);
n = 0;
for (i = 1; i <= 5; i++) {
  n = n + i;
  i = i + 1;
}
ShowMessage(n);
ShowMessage(i);
