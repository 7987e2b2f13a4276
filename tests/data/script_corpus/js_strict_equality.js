// === and !== compare kinds without conversion; == and != convert
ShowMessage(1 == 1.0);
ShowMessage(1 === 1.0);
ShowMessage("1" == 1);
ShowMessage("1" === 1);
ShowMessage("1" !== 1);
ShowMessage("a" === "a");
ShowMessage("a" === "A");
ShowMessage(true == 1);
ShowMessage(true === 1);
ShowMessage(true === true);
ShowMessage(null === null);
var e;
ShowMessage(e == "");
ShowMessage(e === "");
ShowMessage(2 < 10 === true);
ShowMessage("2" < "10");
