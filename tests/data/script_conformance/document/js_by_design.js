// Where JScript follows the engine's rules rather than JavaScript's
var a = [1, 2, 3];
var b = a;
b[0] = 100;
ShowMessage(a[0] + " " + b[0]);
function change(v) { v[0] = -1; return v[0]; }
ShowMessage(change(a) + " " + a[0]);
var unset;
ShowMessage(unset + 1);
ShowMessage("[" + unset + "]");
ShowMessage(1 < 2);
ShowMessage(0.1 + 0.2);
ShowMessage(1 / 3);
ShowMessage(1e15);
ShowMessage(0.000001);
ShowMessage(9007199254740992 + 1);
ShowMessage(7.5 % 2);
ShowMessage(7 / 2 | 0);
ShowMessage(1 << 40);
ShowMessage(017);
ShowMessage("abc".substring(1.5));
ShowMessage(null == 0 ? "equal" : "different");
try { ShowMessage(7 / 0); } catch (e) { ShowMessage(e); }
try { ShowMessage(7 % 0); } catch (e) { ShowMessage(e.message); }
try { ShowMessage("a" - 1); } catch (e) { ShowMessage(e); }
try { ShowMessage("abc".charCodeAt(5)); } catch (e) { ShowMessage(e); }
try { a[5] = 6; } catch (e) { ShowMessage(e); }
try { if ("abc") ShowMessage("truthy"); } catch (e) { ShowMessage(e); }
ShowMessage(!"0");
