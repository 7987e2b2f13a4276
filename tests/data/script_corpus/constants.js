// Constants fold in any order, a script name shadowing a library name, hex and character codes
const Lot = 10000;
const Half = Lot / 2;
const Name = "MA" + "Cross";
const Pi2 = 3.14159 * 2;
const Late = Later + 1;
const Later = 41;
var r = new Array(3);
var Max;
ShowMessage(Half);
ShowMessage(Name);
ShowMessage(Pi2);
ShowMessage(Late);
r[1] = Lot;
ShowMessage(r[1]);
Max = 3;
ShowMessage(Max);
ShowMessage(0xFF + 1);
ShowMessage("\x41" + "\u0042");
