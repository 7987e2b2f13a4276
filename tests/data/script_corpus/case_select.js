// switch: several labels for one arm, default, text and real selectors; break leaves the switch
var i;
for (i = 0; i <= 7; i++)
  switch (i) {
    case 0: ShowMessage("zero"); break;
    case 1: case 3: ShowMessage("one or three"); break;
    case 4: case 5: case 6:
      ShowMessage("four to six");
      if (i == 5) ShowMessage("five");
      break;
    default:
      ShowMessage("other " + IntToStr(i));
  }
var s = "b";
switch (s) {
  case "a": ShowMessage("A"); break;
  case "b": ShowMessage("B"); break;
}
switch (2.0) {
  case 2: ShowMessage("two");
}
switch (9) {
  case 1: ShowMessage("never");
}
i = 0;
var stop = false;
while (true) {
  i++;
  switch (i) {
    case 3: stop = true;
  }
  if (stop) break;
}
ShowMessage(i);
