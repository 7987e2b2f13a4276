// Comparisons: numbers exactly or as doubles, texts by code points, texts with Booleans
ShowMessage(2 == 2.0);
ShowMessage("abc" < "abd");
ShowMessage("B" < "a");
ShowMessage("10" < "9");
ShowMessage("10" > 9);
ShowMessage("" == Unassigned);
ShowMessage("true" == true);
ShowMessage(false < true);
ShowMessage(1 != 1);
ShowMessage(Null == 0);
ShowMessage("Я" > "A");
ShowMessage(9223372036854775807 > 9223372036854775806);
ShowMessage(0.1 + 0.2 == 0.3);
ShowMessage("abc" == "ABC");
ShowMessage(1 == "x");
